#pragma once
// The content of the sidebar panel: product header with the book's subtitle, the book-mode
// switch, the navigation tiles of the current book, the place of the due-date card and the
// user row.

#include "core/books/enums.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qj {

struct FrameView;
struct OaConfig;
class LogoMark;
class ModeSwitch;
class NavList;
class NavTile;
class TextLine;
class UserRow;

class Sidebar : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWidth = 224;

  struct Actions {
    std::function<void(int page)> navigate;
    std::function<void(BookMode)> switchBook;
    std::function<void()> openAccount;
  };

  // `account` says where the user row's avatar may come from.
  Sidebar(BookMode book, Actions actions, const OaConfig& account, QWidget* parent = nullptr);

  void apply(const FrameView& view);
  // Shows `card` (taken over) in the due-date card's place; null empties the place.
  void setDueCard(QWidget* card);

  QString subtitle() const;
  ModeSwitch* modeSwitch() const { return mode_; }
  QList<NavTile*> tiles() const;
  UserRow* userRow() const { return user_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  void makeTiles(BookMode book);

  Actions actions_;
  std::optional<BookMode> tilesBook_;
  TextLine* subtitle_;
  ModeSwitch* mode_;
  NavList* nav_;
  QWidget* dueSlot_;
  QPointer<QWidget> dueCard_;
  UserRow* user_;
  LogoMark* logo_;
};

} // namespace qj
