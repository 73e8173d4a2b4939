#pragma once
// Short messages at the bottom of the window, and copying text with a confirmation.
#include <QString>
#include <QWidget>

namespace qj {

class Anim;

// Lifetime of every toast, from the call; the entrance takes the first 240 ms of it.
inline constexpr int kToastLifetimeMs = 2200;

// Shows `message` as a pill near the bottom of the window of `context`; returns at once.
void showToast(QWidget* context, const QString& message, bool error = false);
// Puts `text` on the clipboard as plain text and confirms with a toast.
void copyText(QWidget* context, const QString& text);

// The toast entry: spans the window's width and draws the pill; takes no input.
class ToastEntry : public QWidget {
  Q_OBJECT
public:
  ToastEntry(const QString& message, bool error, QWidget* host);
  QString message() const { return message_; }
  bool isError() const { return error_; }
  // The pill's rectangle at rest, in the entry's coordinates.
  QRectF pillRect() const;
  // The message as shown: wrapped to the width of the window.
  QStringList lines() const;
  Q_INVOKABLE void place();

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString message_;
  bool error_;
  Anim* enter_;
};

} // namespace qj
