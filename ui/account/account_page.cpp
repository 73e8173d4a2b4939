/*
 * Builds the account page as a fixed-width, left-aligned column inside a scroll area: a header
 * with avatar, display name, demo tag and handle, then one rounded card per section of the view
 * that accountView reads from the store. The constructor builds every widget once. Row widgets are
 * kept by name in rows_, so rebuild can read the store again and update values, the dark switch,
 * name, handle, tag and avatar in place without rebuilding the layout. Row taps go through run,
 * which sends each AccountAction to one method. Backup and logout finish later, in continuations
 * wrapped by whileAlive.
 */
#include "ui/account/account_page.h"

#include "core/base/while_alive.h"
#include "core/store/store.h"
#include "core/xlsx/exporter.h"
#include "platform/desktop.h"
#include "services/oa_sign_out.h"
#include "ui/account/account_avatar.h"
#include "ui/account/account_row.h"
#include "ui/account/logout_dialog.h"
#include "ui/components/bare_column.h"
#include "ui/components/clear_scroll.h"
#include "ui/components/person_avatar.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/toggle_switch.h"
#include "ui/motion/stagger.h"
#include "ui/overlay/file_outcome.h"
#include "ui/overlay/toast.h"
#include "ui/shell/page_factories.h"
#include "ui/style/overhang.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qj {

namespace {

// The column keeps this width at any window size, and the stretch beside it takes the rest of the
// row.
constexpr int kColumnWidth = 760;
constexpr int kMarginX = 26, kMarginTop = 8, kMarginBottom = 48;
constexpr int kHeaderGap = 28, kSectionGap = 26;
constexpr qreal kStaggerRise = 12;
constexpr int kStaggerMs = 420, kStaggerStepMs = 45;

constexpr qreal kAvatar = 66, kAvatarRadius = 22;
constexpr qreal kAvatarShadowBlur = 20, kAvatarShadowDy = 8, kAvatarShadowSpread = -6;
constexpr int kAvatarGap = 16;
constexpr int kNameTagGap = 8, kNameHandleGap = 5;
constexpr Argb kDemoTag = 0xFFD9902F;

constexpr qreal kSectionTitleSize = 11.5, kSectionTitleSpacing = 0.6;
constexpr int kSectionTitleInset = 4, kSectionTitleGap = 8;
constexpr qreal kCardRadius = 18;
constexpr int kCardPad = 4;
constexpr Argb kCardDark = 0x0DFFFFFF;
constexpr qreal kCardLightOpacity = 0.62;
// Each rule starts kRuleLeft in from the card's left edge and runs to its right edge.
constexpr qreal kRuleHeight = 0.7, kRuleLeft = 38;

// The rounded card of a section, with a thin rule between two rows.
class SectionCard : public QWidget {
public:
  // The card's only background is the superellipse fill painted below.
  SectionCard() { setAttribute(Qt::WA_NoSystemBackground); }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(superellipse(QRectF(rect()), kCardRadius),
               k.dark ? col(kCardDark) : withOpacity(0xFFFFFFFF, kCardLightOpacity));
    // The rows are direct children because the row layout is set on the card itself. The loop runs
    // while i + 1 < size, so only rows with a row after them get a rule: 3 rows give rules under
    // rows 0 and 1, and a single row gives none.
    const QList<AccountRowWidget*> rows =
        findChildren<AccountRowWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
      // geometry().bottom() is the row's last pixel, so +1 is the first pixel below it, and the
      // rule is centred on that line.
      const qreal y = rows[i]->geometry().bottom() + 1;
      p.fillRect(QRectF(kRuleLeft, y - kRuleHeight / 2, width() - kRuleLeft, kRuleHeight),
                 col(k.line));
    }
  }
};

} // namespace

AccountPage::AccountPage(AppStore& store, AppServices services, QWidget* parent)
    : QWidget(parent), store_(store), services_(std::move(services)) {
  setObjectName(QStringLiteral("AccountPage"));
  // The backup count goes into the view, so the backup row can show it.
  view_ = accountView(store_, store_.backups().size());

  auto* outer = bareColumn(this);
  auto* scroll = clearScrollArea();
  scroll->setObjectName(QStringLiteral("account.scroll"));
  outer->addWidget(scroll);

  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* place = new QHBoxLayout(content);
  place->setContentsMargins(0, 0, 0, 0);
  auto* column = new QWidget;
  column->setFixedWidth(kColumnWidth);
  // Aligned to the top-left with a stretch after it, the column keeps its fixed width instead of
  // growing with the scroll area.
  place->addWidget(column, 0, Qt::AlignTop | Qt::AlignLeft);
  place->addStretch(1);
  scroll->setWidget(content);

  auto* blocks = new QVBoxLayout(column);
  blocks->setContentsMargins(0, kMarginTop, 0, kMarginBottom);
  blocks->setSpacing(0);
  // Stagger indices: the header takes 0 and the sections take 1 to n, in page order.
  int index = 0;
  auto* header = new QWidget;
  auto* headerBox = new QVBoxLayout(header);
  headerBox->setContentsMargins(kMarginX, 0, kMarginX, 0);
  headerBox->addWidget(buildHeader());
  blocks->addWidget(new Stagger(header, index++, kStaggerRise, kStaggerMs, kStaggerStepMs));
  blocks->addSpacing(kHeaderGap);
  for (const AccountSection& s : view_.sections) {
    auto* block = new QWidget;
    auto* box = new QVBoxLayout(block);
    box->setContentsMargins(kMarginX, 0, kMarginX, 0);
    box->addWidget(buildSection(s));
    blocks->addWidget(new Stagger(block, index++, kStaggerRise, kStaggerMs, kStaggerStepMs));
    // After section i, index is i + 2. With 3 sections it is 2 and 3 after the first two (gap
    // added) and 4 after the last (no gap), so gaps fall only between blocks.
    if (index <= view_.sections.size()) {
      blocks->addSpacing(kSectionGap);
    }
  }
  // The stretch keeps the blocks at the top when the page is taller than they are.
  blocks->addStretch(1);
}

QWidget* AccountPage::buildHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // avatarRow_ has to be set before setAvatar, which inserts the avatar at position 0 of this row,
  // ahead of the spacing and the text added next.
  avatarRow_ = row;
  setAvatar();
  row->addSpacing(kAvatarGap);

  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(kNameHandleGap);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(kNameTagGap);
  name_ = new TextLine(view_.displayName, txt(22, QColor(), 1.15, -0.2, true, 600), &Skin::ink);
  name_->setObjectName(QStringLiteral("account.name"));
  nameRow->addWidget(name_, 0);
  demoTag_ = new Tag(QStringLiteral("演示账套"), col(kDemoTag));
  demoTag_->setObjectName(QStringLiteral("account.demoTag"));
  // rebuild shows or hides the tag again from each new view.
  demoTag_->setVisible(view_.demoTag);
  nameRow->addWidget(demoTag_, 0, Qt::AlignVCenter);
  nameRow->addStretch(1);
  texts->addStretch(1);
  texts->addLayout(nameRow);
  handle_ = new TextLine(view_.handle, txt(12), &Skin::muted);
  handle_->setObjectName(QStringLiteral("account.handle"));
  texts->addWidget(handle_);
  texts->addStretch(1);
  auto* textBox = new QWidget;
  // With the height fixed to the avatar's and a stretch above and below, the name row and handle
  // sit vertically centred beside the avatar.
  textBox->setFixedHeight(int(kAvatar));
  textBox->setLayout(texts);
  row->addWidget(textBox, 1, Qt::AlignTop);
  return header;
}

QWidget* AccountPage::buildSection(const AccountSection& s) {
  auto* section = new QWidget;
  auto* box = bareColumn(section, kSectionTitleGap);
  auto* title = new TextLine(
      s.title, txt(kSectionTitleSize, QColor(), 0, kSectionTitleSpacing, true, 500), &Skin::muted);
  auto* titleBox = new QHBoxLayout;
  titleBox->setContentsMargins(kSectionTitleInset, 0, 0, 0);
  titleBox->addWidget(title);
  box->addLayout(titleBox);

  auto* card = new SectionCard;
  auto* rows = new QVBoxLayout(card);
  rows->setContentsMargins(kCardPad, kCardPad, kCardPad, kCardPad);
  rows->setSpacing(0);
  for (const AccountRow& r : s.rows) {
    AccountRowWidget::Params p;
    p.icon = r.icon;
    p.label = r.label;
    p.value = r.value;
    p.danger = r.danger;
    // A row without an action gets no callback. AccountRowWidget then shows no chevron, no hover
    // fill and an arrow cursor.
    if (r.action != AccountAction::none) {
      p.action = [this, a = r.action] { run(a); };
    }
    if (r.toggle) {
      // The switch is handed to the row as its trailing widget and is reparented there.
      // darkSwitch_ holds the switch of the last toggle row built.
      darkSwitch_ = new ToggleSwitch(view_.dark, {}, kAccountSwitch);
      darkSwitch_->setObjectName(QStringLiteral("account.darkSwitch"));
      p.trailing = darkSwitch_;
    }
    auto* w = new AccountRowWidget(p);
    w->setObjectName(QStringLiteral("account.") + r.name);
    // rows_ is keyed by row name. A repeated name replaces the earlier entry, leaving only the
    // last widget reachable through row() and rebuild.
    rows_.insert(r.name, w);
    rows->addWidget(w);
  }
  box->addWidget(card);
  return section;
}

// Only the widgets made at construction are updated. A row name with no widget in rows_ is
// skipped, and rows and sections are never added or removed here.
void AccountPage::rebuild() {
  view_ = accountView(store_, store_.backups().size());
  for (const AccountSection& s : view_.sections) {
    for (const AccountRow& r : s.rows) {
      if (AccountRowWidget* w = rows_.value(r.name)) {
        w->setValue(r.value);
      }
    }
  }
  if (darkSwitch_) {
    darkSwitch_->setOn(view_.dark);
  }
  name_->setText(view_.displayName);
  handle_->setText(view_.handle);
  demoTag_->setVisible(view_.demoTag);
  setAvatar();
}

void AccountPage::setAvatar() {
  // A new picture address or name needs a new avatar.
  auto* fresh = new PersonAvatar(view_.avatarUrl, view_.displayName, kAvatar, kAvatarRadius,
                                 nullptr, accountAvatarSource(services_.account));
  fresh->setObjectName(QStringLiteral("account.avatar"));
  // How far the shadow's blur, spread and vertical offset reach past the avatar, used as the
  // Overhang's margin on every side.
  const int reach = int(shadowReach(kAvatarShadowBlur, kAvatarShadowSpread, kAvatarShadowDy));
  // The shadow lives in an ancestor with room; it goes with the avatar it belongs to.
  delete avatarShadow_.data();
  // If the previous Overhang is already gone, the QPointer is null and deleting it does nothing.
  avatarShadow_ =
      new Overhang(fresh, QMargins(reach, reach, reach, reach), [](QPainter& p, const QRectF& at) {
        drawShadow(p, at, kAvatarRadius, col(Skin::cur().shadow), kAvatarShadowBlur,
                   kAvatarShadowSpread, QPointF(0, kAvatarShadowDy));
      });
  if (avatar_) {
    // replaceWidget returns the layout item that held the old avatar. The item and the old widget
    // are deleted separately. On the first call there is no avatar yet, so the new one is inserted
    // at position 0.
    delete avatarRow_->replaceWidget(avatar_, fresh);
    delete avatar_;
  } else {
    avatarRow_->insertWidget(0, fresh, 0, Qt::AlignTop);
  }
  avatar_ = fresh;
}

void AccountPage::run(AccountAction a) {
  switch (a) {
  case AccountAction::none:
    return;
  case AccountAction::showName:
    return showName();
  case AccountAction::copyAccount:
    return copyAccount();
  case AccountAction::showBook:
    return showBook();
  case AccountAction::toggleDark:
    return toggleDark();
  case AccountAction::showMotion:
    return showMotion();
  case AccountAction::openDataDir:
    return openDataDir();
  case AccountAction::backup:
    return backup();
  case AccountAction::openExportDir:
    return openExportDir();
  case AccountAction::checkUpdates:
    return checkUpdates();
  case AccountAction::logout:
    return logout();
  }
}

void AccountPage::showName() { showToast(this, kNameToast); }

void AccountPage::copyAccount() { copyText(this, view_.account); }

void AccountPage::showBook() { showToast(this, kBookToast); }

// The new state comes from the store, not the switch. The switch is set first, then the store is
// told.
void AccountPage::toggleDark() {
  const bool on = !store_.dark;
  if (darkSwitch_) {
    darkSwitch_->setOn(on);
  }
  store_.setDark(on);
}

void AccountPage::showMotion() { showToast(this, kMotionToast); }

void AccountPage::openFolder(const QString& path) {
  // Nothing is reported: a folder that cannot be made or opened shows nothing.
  QDir().mkpath(path);
  if (services_.desktop) {
    (void)services_.desktop->openFolder(path);
  }
}

void AccountPage::openDataDir() { openFolder(store_.dataDir()); }

void AccountPage::openExportDir() {
  // The folder the filing packages are written to.
  openFolder(Exporter::exportDir(store_));
}

void AccountPage::backup() {
  // The continuation runs in the application's context and is wrapped by whileAlive on the page.
  store_.backup().then(QCoreApplication::instance(),
                       whileAlive(this, [this](const FileOutcome& out) {
                         if (out.ok()) {
                           // Rebuilding only on success refreshes the backup count. The outcome
                           // toast is shown either way.
                           rebuild(); // the count grows
                         }
                         showFileOutcome(this, out, {.doneFor = backupToast});
                       }));
}

void AccountPage::checkUpdates() {
  if (services_.checkUpdates) {
    services_.checkUpdates(this);
  }
}

void AccountPage::logout() {
  // The window outlives the page, which may go before the answers come.
  QWidget* win = window();
  // The callbacks capture the store and the window, never this, and are wrapped by whileAlive on
  // the store rather than on the page.
  askLogout(this, whileAlive(&store_, [store = &store_, win](bool yes) {
              if (!yes) {
                return;
              }
              // Written once with the login, then again at once without it, so the cookie does
              // not stay on disk until a later write.
              store->writeChanges().then(QCoreApplication::instance(),
                                         whileAlive(store, [store, win](const FileOutcome&) {
                                           // The write's own outcome is ignored. Only signOut's
                                           // outcome is reported, in the window captured before
                                           // the question.
                                           reportFileOutcome(win, signOut(*store), {});
                                         }));
            }));
}

// Page factory: the store and the context's services are all the page takes.
QWidget* makeAccountPage(AppStore& store, const PageContext& context) {
  return new AccountPage(store, context.services);
}

} // namespace qj
