#pragma once
// A captioned text field: caption, then a rounded translucent box holding a borderless editor.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qj {

class TextLine;

enum class InputKind { text, multiline, number, decimal, phone, email };

// One-line editor that draws its own 2-pixel cursor in the accent colour, and its placeholder a
// size smaller than the text.
class FieldLineEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit FieldLineEdit(QWidget* parent = nullptr);
  bool cursorShown() const { return blinkOn_ && hasFocus(); }

protected:
  void paintEvent(QPaintEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

private:
  void restartBlink();
  QTimer blink_;
  bool blinkOn_ = true;
  bool composing_ = false; // an input method's unfinished text shows
};

// Multi-line editor with the same cursor and placeholder.
class FieldTextEdit : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit FieldTextEdit(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

private:
  void restartBlink();
  QTimer blink_;
  bool blinkOn_ = true;
  bool composing_ = false;
};

class AppField : public QWidget {
  Q_OBJECT
public:
  struct Params {
    QString label = {}; // caption; may be empty
    QString text = {};  // initial text
    QString hint = {};  // placeholder
    bool obscure = false;
    std::function<void(const QString&)> onChanged = {};
    std::optional<InputKind> keyboardType = {};
    int maxLines = 1;
  };

  explicit AppField(Params params, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  // The editor inside (a FieldLineEdit for one line, else a FieldTextEdit); for focus and tests.
  QWidget* editor() const { return editor_; }
  QLineEdit* lineEdit() const { return qobject_cast<QLineEdit*>(editor_); }
  QPlainTextEdit* textEdit() const { return qobject_cast<QPlainTextEdit*>(editor_); }
  InputKind inputKind() const { return kind_; }
  // A field whose text cannot be taken: its box in red until the text is fixed.
  void setMarked(bool on);
  bool marked() const { return marked_; }

private:
  Params p_;
  InputKind kind_;
  bool marked_ = false;
  QWidget* box_ = nullptr;
  QWidget* editor_ = nullptr;
  TextLine* caption_ = nullptr;
};

} // namespace qj
