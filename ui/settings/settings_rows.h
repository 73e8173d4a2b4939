#pragma once
// The row builders of the settings page and the small parts they hold: a titled row with a
// control at the right, a path that can be selected, and the account tile.

#include <QPlainTextEdit>
#include <QWidget>

namespace qj {

class TextLine;
class WrapText;

// Title (12, 500) over `subtitle` (9.5, muted), 2 apart; `control` at the right.
QWidget* settingRow(const QString& title, TextLine* subtitle, QWidget* control);
// Title (12.5, 600) over `subtitle` (10, muted), `control` at the right; 10 above and below.
// The subtitle wraps when the column is narrow.
QWidget* runRow(const QString& title, WrapText* subtitle, QWidget* control);
// The subtitle lines the rows take, in their styles.
TextLine* settingSubtitle(const QString& text);
WrapText* runSubtitle(const QString& text);

// A path as selectable text: at most two lines, broken anywhere, no cursor.
class PathText : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit PathText(const QString& path, QWidget* parent = nullptr);
  QString path() const { return toPlainText(); }
  void setPath(const QString& path);

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  void fitLines();
};

// Caption (9.5, muted) over the path, 3 apart.
QWidget* pathRow(const QString& caption, PathText* path);

// The 34 x 34 tile of the signed-in account: a diagonal gradient with one white character.
class AccountTile : public QWidget {
  Q_OBJECT
public:
  explicit AccountTile(const QString& character, QWidget* parent = nullptr);
  QString character() const { return character_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString character_;
};

} // namespace qj
