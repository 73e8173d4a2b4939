#pragma once
// Cross-fades the page area when the page changes: the old page fades out upwards while the
// new one rises into place.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace qj {

class Anim;

class PageSwitch : public QWidget {
  Q_OBJECT
public:
  static constexpr int kInMs = 320, kOutMs = 170;
  static constexpr qreal kRise = 10, kExitRise = 6;

  explicit PageSwitch(QWidget* parent = nullptr);

  // Shows `page` (taking it over). With the key of the page shown, the page is only replaced;
  // with another key the change is animated.
  void setPage(QWidget* page, const QString& key);
  QWidget* page() const { return page_; }
  QString key() const { return key_; }
  bool hasOutgoing() const { return !outgoing_.isNull(); }
  bool entering() const;
  // Eased progress of the entrance and the exit.
  qreal enterProgress() const;
  qreal exitProgress() const;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  void place();

  QPointer<QWidget> page_;
  QString key_;
  QPixmap outgoing_;
  Anim* enter_;
  QPointer<Anim> exit_;
};

} // namespace qj
