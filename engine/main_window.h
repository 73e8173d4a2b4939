#pragma once
// The main window off Windows: a frameless top-level window whose only child is the engine's
// view. It follows the runner's rules: opened at the scaled origin, then sized and centred in the
// work area; while not maximised the caption band drags it and the 6-pixel border resizes it,
// before the content sees the press.

#include "platform/window_rules/window_rules.h"

#include <QPointer>
#include <QWidget>

namespace qj {

class MainWindow : public QWidget {
  Q_OBJECT
public:
  explicit MainWindow(const QString& title);
  ~MainWindow() override;

  // Logical pixels: Qt's coordinates are already scaled for the screen.
  void open(WinPoint origin, int width, int height);
  void placeInWorkArea(const QRect& workArea, int width, int height);
  void attachContent(QWidget* content);
  QWidget* content() const { return content_; }

  // A point in the window's own coordinates.
  HitZone zoneAt(const QPoint& pos) const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool pressOnFrame(HitZone zone);
  void followCursor(HitZone zone);

  QPointer<QWidget> content_;
  bool pressTaken_ = false;
  bool cursorSet_ = false;
};

} // namespace qj
