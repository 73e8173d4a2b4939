#pragma once
// The root screen of a start that ends before it reads the books (the data folder is another
// program's): the reason in a notice over the empty window, so that the user sees why nothing
// opens. The run ends once the notice closes: by its button, a tap beside it or the window's
// own close.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace qj {

class StartRefusal : public QWidget {
  Q_OBJECT
public:
  // `ended` runs once, when the notice has closed. With `closeSoon` (QJ_CLOSE) the window is
  // asked to close a while after it shows, as a user would.
  StartRefusal(const QString& message, std::function<void()> ended, bool closeSoon,
               QWidget* parent = nullptr);

  QString message() const { return message_; }

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void openNotice();
  void end();

  QString message_;
  std::function<void()> ended_;
  bool closeSoon_;
  bool opened_ = false;
  QPointer<QWidget> window_;
};

} // namespace qj
