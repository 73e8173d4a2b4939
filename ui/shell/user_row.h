#pragma once
// The user row at the foot of the sidebar: avatar, name, organisation and a chevron; it opens
// the account page and stays raised while that page is shown.

#include "services/oa_config.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PersonAvatar;
class PointerTracker;
class TextLine;

class UserRow : public QWidget {
  Q_OBJECT
public:
  static constexpr int kShadowRoom = 6;

  // `account` says where the avatar pictures may come from.
  UserRow(std::function<void()> onTap, OaConfig account, QWidget* parent = nullptr);

  void setUser(const QString& name, const QString& org, const QString& avatarUrl);
  void setActive(bool on); // the account page is shown
  bool active() const { return active_; }
  bool hover() const;
  QString name() const;
  QString org() const;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  QRectF face() const;
  void placeAvatar();

  PointerTracker* pointer_;
  Anim* fill_;  // 0 at rest, 1 hovered or active
  Anim* raise_; // the shadow while active
  bool active_ = false;
  QPointer<PersonAvatar> avatar_;
  QString avatarUrl_, avatarName_;
  TextLine* name_;
  TextLine* org_;
  OaConfig account_;
};

} // namespace qj
