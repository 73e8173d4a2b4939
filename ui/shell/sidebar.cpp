/*
 * Builds the sidebar column once: a header with the logo and names, the mode switch, a scrolling
 * list of tiles, a slot for the due card and the user row. apply copies a FrameView into these
 * parts and rebuilds the tiles only when the book differs from the one they were made for.
 * setDueCard swaps the card in the slot. Tiles report clicks by page index through the navigate
 * action.
 */
#include "ui/shell/sidebar.h"

#include "core/pages/frame_view.h"
#include "ui/components/clear_scroll.h"
#include "ui/components/logo_mark.h"
#include "ui/components/text_line.h"
#include "ui/shell/mode_switch.h"
#include "ui/shell/nav_tile.h"
#include "ui/shell/pages.h"
#include "ui/shell/user_row.h"

#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr int kHeaderTop = 22;
constexpr int kHeaderPadX = 12;
constexpr qreal kLogo = 44;
constexpr int kLogoGap = 10;
constexpr qreal kNameSize = 14.5, kSubtitleSize = 10;
// Gaps are reduced by the shadow room of the switch and of the tile list, so the visible faces sit
// at the nominal distances: 18 from the header to the switch and 14 from the switch to the first
// tile.
constexpr int kModeGap = 18 - ModeSwitch::kShadowRoom;
constexpr int kNavGap = 14; // from the switch to the first tile
constexpr int kBottomPad = 6;
constexpr qreal kLogoShadowBlur = 8, kLogoShadowDy = 2;
} // namespace

Sidebar::Sidebar(BookMode book, Actions actions, const OaConfig& account, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)),
      subtitle_(new TextLine(QString(), txt(kSubtitleSize), &Skin::muted)),
      mode_(new ModeSwitch(book, actions_.switchBook)), nav_(new NavList), dueSlot_(new QWidget),
      user_(new UserRow(actions_.openAccount, account)), logo_(new LogoMark(kLogo, false)) {
  setObjectName(QStringLiteral("shell.sidebar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kBottomPad);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(kHeaderPadX, kHeaderTop, kHeaderPadX, 0);
  header->setSpacing(kLogoGap);
  header->addWidget(logo_, 0, Qt::AlignVCenter);
  auto* names = new QVBoxLayout;
  names->setSpacing(1);
  names->addStretch(1);
  names->addWidget(new TextLine(QStringLiteral("青简账税"),
                                txt(kNameSize, QColor(), 0, 0, true, 700), &Skin::ink));
  subtitle_->setObjectName(QStringLiteral("shell.subtitle"));
  names->addWidget(subtitle_);
  names->addStretch(1);
  header->addLayout(names, 1);
  column->addLayout(header);
  column->addSpacing(kModeGap);
  column->addWidget(mode_);
  column->addSpacing(kNavGap - ModeSwitch::kShadowRoom - NavList::kShadowRoom);

  QScrollArea* scroll = clearScrollArea();
  setClearContent(scroll, nav_);
  column->addWidget(scroll, 1);

  dueSlot_->setObjectName(QStringLiteral("shell.dueSlot"));
  auto* due = new QVBoxLayout(dueSlot_);
  // The card lines up with the faces of the tiles and of the user row, inside their shadow room.
  due->setContentsMargins(NavList::kShadowRoom, 0, NavList::kShadowRoom, 0);
  column->addWidget(dueSlot_);
  column->addWidget(user_);
  makeTiles(book);
}

void Sidebar::makeTiles(BookMode book) {
  QList<NavTile*> tiles;
  for (const PageEntry& e : bookPages(book)) {
    // Each tile captures its page index by value; without a navigate action a click does nothing.
    auto* tile = new NavTile(e.label, e.icon, [this, i = e.index] {
      if (actions_.navigate) {
        actions_.navigate(i);
      }
    });
    tile->setObjectName(QStringLiteral("shell.navigate.%1").arg(e.index));
    tiles << tile;
  }
  nav_->setTiles(tiles);
  // apply compares the new book with this to decide whether the tiles must be rebuilt.
  tilesBook_ = book;
}

void Sidebar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Draws the round logo's shadow behind it, with a radius of half the logo's size and shifted 2
  // down.
  drawShadow(p, QRectF(logo_->geometry()), kLogo / 2, col(Skin::cur().shadow), kLogoShadowBlur, -1,
             QPointF(0, kLogoShadowDy));
}

QString Sidebar::subtitle() const { return subtitle_->text(); }
QList<NavTile*> Sidebar::tiles() const { return nav_->tiles(); }

void Sidebar::apply(const FrameView& view) {
  subtitle_->setText(view.subtitle);
  mode_->setBook(view.book);
  // A change of page without a change of book only moves the selection and keeps the existing
  // tiles.
  if (tilesBook_ != view.book) {
    makeTiles(view.book);
  }
  const QList<NavTile*>& tiles = nav_->tiles();
  for (int i = 0; i < tiles.size(); ++i) {
    // Selection goes by position, so it relies on tile i being page i; an index past the last tile
    // selects none.
    tiles[i]->setSelected(i == view.page);
  }
  user_->setUser(view.userName, view.userOrg, view.avatarUrl);
  user_->setActive(view.accountPage);
}

// Passing the card already shown does nothing, which is how a reused due card survives rebuilds.
// The old card is hidden at once, so it leaves the view now even though it is deleted later.
void Sidebar::setDueCard(QWidget* card) {
  if (dueCard_ == card) {
    return;
  }
  if (dueCard_) {
    dueCard_->hide();
    dueCard_->deleteLater(); // its own link may have led here
  }
  dueCard_ = card;
  if (card) {
    dueSlot_->layout()->addWidget(card);
    card->show();
  }
}

} // namespace qj
