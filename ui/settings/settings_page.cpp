/*
 * Builds the settings page as one scrolling row: the profile card takes 5 width shares on the
 * left, and a column holding the run, data and account cards takes 3. Controls are filled from a
 * SettingsPageData snapshot that settingsPage() computes. Most actions change the store and then
 * call rebuild(), which takes a new snapshot and pushes it into the kept controls. The profile
 * fields write through saveProfile and are refilled only after a restore. File operations run
 * asynchronously; whileAlive guards drop the page's or dialog's part once that object is gone,
 * while the store's part still runs.
 */
#include "ui/settings/settings_page.h"
#include "ui/components/bare_column.h"
#include "ui/components/clear_scroll.h"

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/base/while_alive.h"
#include "core/store/store.h"
#include "core/xlsx/exporter.h"
#include "platform/desktop.h"
#include "services/oa_sign_out.h"
#include "services/updater/update_site.h"
#include "ui/components/app_field.h"
#include "ui/components/btn.h"
#include "ui/components/card.h"
#include "ui/components/glass.h"
#include "ui/components/section_title.h"
#include "ui/components/segmented.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/components/toggle_switch.h"
#include "ui/components/wrap_text.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/file_outcome.h"
#include "ui/overlay/panel.h"
#include "ui/overlay/toast.h"
#include "ui/settings/mode_picker.h"
#include "ui/settings/opening_panel.h"
#include "ui/settings/restore_dialog.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qj {

namespace {

constexpr int kMarginLeft = 18, kMarginTop = 8, kMarginRight = 22, kMarginBottom = 30;
// The stretch factors split spare width about 5:3. For example, 800 px left after margins and the
// gap gives roughly 500 px to the profile and 300 px to the side column.
constexpr int kProfileShare = 5, kColumnShare = 3;
constexpr int kPanelGap = 14;
const QMargins kProfileInsets(24, 20, 24, 20);
const QMargins kSideInsets(22, 20, 22, 18);

constexpr int kTitleGap = 14;   // under a panel's title
constexpr int kFieldGap = 12;   // between the profile fields, both ways
constexpr int kDividerGap = 16; // around the rule under the fields
constexpr int kRowGap = 12;     // between the setting rows
constexpr int kButtonsTop = 18;
constexpr int kButtonGap = 8;
constexpr int kRunPadY = 10;
constexpr int kPathGap = 8, kDataButtonsTop = 14, kDataButtonsGap = 10;
constexpr int kTileGap = 10, kSignOutGap = 12;
constexpr int kProductTop = 14, kProductGap = 12, kTaglineGap = 4;

// A 1-pixel rule in `line`.
QWidget* rule() { return new ThinDivider(1); }

// The object name becomes "settings.<name>", which is how the controls are found by name.
Btn* button(const QString& name, const QString& label, const QString& icon,
            std::function<void()> onTap, bool small = true, bool danger = false) {
  auto* b = new Btn(
      {.label = label, .icon = icon, .onTap = std::move(onTap), .small = small, .danger = danger});
  b->setObjectName(QStringLiteral("settings.") + name);
  return b;
}

// The trailing stretch keeps the buttons packed at the left.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kButtonGap);
  for (QWidget* b : buttons) {
    row->addWidget(b);
  }
  row->addStretch(1);
  return row;
}

} // namespace

SettingsPage::SettingsPage(AppStore& store, AppServices services, QWidget* parent)
    : QWidget(parent), store_(store), services_(std::move(services)) {
  setObjectName(QStringLiteral("SettingsPage"));
  // The snapshot must exist before the build methods run, since each of them reads data_.
  data_ = settingsPage(store_, updateSiteHost());

  auto* outer = bareColumn(this);
  auto* scroll = clearScrollArea();
  scroll->setObjectName(QStringLiteral("settings.scroll"));
  outer->addWidget(scroll);

  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom);
  row->setSpacing(kPanelGap);
  // AlignTop keeps each card at its natural height instead of stretching it to the row's height.
  row->addWidget(buildProfile(), kProfileShare, Qt::AlignTop);
  auto* side = new QWidget;
  auto* column = bareColumn(side, kPanelGap);
  column->addWidget(buildRun());
  column->addWidget(buildData());
  column->addWidget(buildAccount());
  column->addStretch(1);
  row->addWidget(side, kColumnShare, Qt::AlignTop);
  setClearContent(scroll, content);
}

// Walks profileFields() and fields_ side by side, bounded by both sizes. Before buildProfile has
// run, or for an unknown name, the result is nullptr.
AppField* SettingsPage::field(const QString& name) const {
  const QList<ProfileField>& fields = profileFields();
  for (qsizetype i = 0; i < fields.size() && i < fields_.size(); ++i) {
    if (fields[i].name == name) {
      return fields_[i];
    }
  }
  return nullptr;
}

QWidget* SettingsPage::buildProfile() {
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  column->addWidget(new SectionTitle(QStringLiteral("企业档案"), QStringLiteral("用于申报表表头")));
  column->addSpacing(kTitleGap);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(kFieldGap);
  grid->setVerticalSpacing(kFieldGap);
  // texts.value(i) yields an empty string when profileTexts returns fewer entries than there are
  // fields.
  const QStringList texts = profileTexts(store_.company);
  const QList<ProfileField>& fields = profileFields();
  for (qsizetype i = 0; i < fields.size(); ++i) {
    auto* f = new AppField({.label = fields[i].caption,
                            .text = texts.value(i),
                            .hint = fields[i].hint,
                            .onChanged = [this](const QString&) { saveProfile(); }});
    f->setObjectName(QStringLiteral("settings.") + fields[i].name);
    // The fields fill two columns in order: field i goes to row i / 2, column i % 2. For example,
    // field 5 lands at row 2, column 1.
    grid->addWidget(f, int(i / 2), int(i % 2));
    // Appending in profileFields() order is what lets field() and saveProfile pair fields with
    // their definitions by index.
    fields_.append(f);
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);

  column->addSpacing(kDividerGap);
  column->addWidget(new ThinDivider);
  column->addSpacing(kDividerGap);

  taxpayerSub_ = settingSubtitle(data_.taxpayerSubtitle);
  taxpayer_ = new Segmented(
      {QStringLiteral("小规模"), QStringLiteral("一般")}, data_.taxpayerIndex,
      [this](int i) { chooseTaxpayer(i); }, true);
  taxpayer_->setObjectName(QStringLiteral("settings.taxpayer"));
  column->addWidget(settingRow(QStringLiteral("纳税人身份"), taxpayerSub_, taxpayer_));
  column->addSpacing(kRowGap);

  cycleSub_ = settingSubtitle(data_.cycleSubtitle);
  cycle_ = new Segmented(
      {QStringLiteral("按季"), QStringLiteral("按月")}, data_.cycleIndex,
      [this](int i) { chooseCycle(i); }, true);
  cycle_->setObjectName(QStringLiteral("settings.cycle"));
  column->addWidget(settingRow(QStringLiteral("申报周期"), cycleSub_, cycle_));
  column->addSpacing(kRowGap);

  smallProfit_ = new ToggleSwitch(
      data_.smallProfit, [this](bool on) { setSmallProfit(on); }, kSettingsSwitch);
  smallProfit_->setObjectName(QStringLiteral("settings.smallProfit"));
  column->addWidget(settingRow(QStringLiteral("小型微利企业"),
                               settingSubtitle(QStringLiteral("影响企业所得税与“六税两费”减半")),
                               smallProfit_));

  column->addSpacing(kButtonsTop);
  column->addLayout(
      buttonRow({button(
                     QStringLiteral("opening"), QStringLiteral("期初余额"), QStringLiteral("tune"),
                     [this] { openOpening(); }, false),
                 button(
                     QStringLiteral("exportPackages"), QStringLiteral("导出全部申报包"),
                     QStringLiteral("folder_zip"), [this] { exportPackages(); }, false)}));
  return pageCard(body, {.blur = 0, .insets = kProfileInsets});
}

QWidget* SettingsPage::buildRun() {
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  column->addWidget(new SectionTitle(QStringLiteral("运行与更新")));
  // The spacing here is 14 − 10 = 4 px, smaller than the other cards' title gap by kRunPadY.
  column->addSpacing(kTitleGap - kRunPadY);

  modePicker_ = new ModePicker(data_.defaultMode, [this](BookMode m) { chooseDefaultMode(m); });
  modePicker_->setObjectName(QStringLiteral("settings.defaultMode"));
  column->addWidget(runRow(QStringLiteral("启动时默认打开"),
                           runSubtitle(QStringLiteral("打开青简账税后先进哪个账套")), modePicker_));
  column->addWidget(rule());

  autoStart_ = new ToggleSwitch(
      data_.autoStart, [this](bool on) { setAutoStart(on); }, kSettingsSwitch);
  autoStart_->setObjectName(QStringLiteral("settings.autoStart"));
  column->addWidget(runRow(QStringLiteral("开机自启动"),
                           runSubtitle(QStringLiteral("登录 Windows 后自动打开，不弹登录窗")),
                           autoStart_));
  column->addWidget(rule());

  tray_ = new ToggleSwitch(
      data_.trayOnClose, [this](bool on) { setTrayOnClose(on); }, kSettingsSwitch);
  tray_->setObjectName(QStringLiteral("settings.trayOnClose"));
  column->addWidget(runRow(QStringLiteral("关闭时收到托盘"),
                           runSubtitle(QStringLiteral("点 × 不退出，在托盘留一个小图标继续记账")),
                           tray_));
  column->addWidget(rule());

  versionSub_ = runSubtitle(data_.versionSubtitle);
  column->addWidget(runRow(data_.version, versionSub_,
                           button(QStringLiteral("checkUpdate"), QStringLiteral("检查更新"),
                                  QStringLiteral("update"), [this] { checkUpdate(); })));
  return pageCard(body, {.blur = 0, .insets = kSideInsets});
}

QWidget* SettingsPage::buildData() {
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  column->addWidget(new SectionTitle(QStringLiteral("数据")));
  column->addSpacing(kTitleGap);

  dataFile_ = new PathText(data_.dataFile);
  dataFile_->setObjectName(QStringLiteral("settings.dataFile"));
  column->addWidget(pathRow(QStringLiteral("账套文件"), dataFile_));
  column->addSpacing(kPathGap);
  exportDir_ = new PathText(data_.exportDir);
  exportDir_->setObjectName(QStringLiteral("settings.exportDir"));
  column->addWidget(pathRow(QStringLiteral("导出目录"), exportDir_));

  column->addSpacing(kDataButtonsTop);
  column->addLayout(buttonRow({button(QStringLiteral("backup"), QStringLiteral("立即备份"),
                                      QStringLiteral("backup"), [this] { backup(); }),
                               button(QStringLiteral("restore"), QStringLiteral("恢复"),
                                      QStringLiteral("restore"), [this] { openRestore(); })}));
  column->addSpacing(kDataButtonsGap);
  column->addLayout(buttonRow({button(QStringLiteral("openDataDir"), QStringLiteral("打开目录"),
                                      QStringLiteral("folder_open"), [this] { openDataDir(); }),
                               button(QStringLiteral("loadDemo"), QStringLiteral("演示账套"),
                                      QString(), [this] { loadDemo(); })}));
  return pageCard(body, {.blur = 0, .insets = kSideInsets});
}

QWidget* SettingsPage::buildAccount() {
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  column->addWidget(new SectionTitle(QStringLiteral("账号")));
  column->addSpacing(kTitleGap);
  // accountBox_ stays for the page's lifetime; fillAccount swaps the single body widget inside it.
  accountBox_ = new QVBoxLayout;
  accountBox_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(accountBox_);
  fillAccount();

  column->addSpacing(kProductTop);
  column->addWidget(new ThinDivider);
  column->addSpacing(kProductGap);
  column->addWidget(textLine(data_.product, 11.5, &Skin::ink, 500));
  column->addSpacing(kTaglineGap);
  column->addWidget(
      textLine(QStringLiteral("复式记账 · 税负测算 · 申报日历"), 9.5, &Skin::muted, 400, 1.6));
  return pageCard(body, {.blur = 0, .insets = kSideInsets});
}

void SettingsPage::fillAccount() {
  // The first call deletes nullptr, which does nothing. Later calls delete the old body, which
  // also takes it out of accountBox_ before the new body is added.
  delete accountBody_;
  accountBody_ = new QWidget;
  auto* row = new QHBoxLayout(accountBody_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const SettingsAccount& a = data_.account;
  if (!a.signedIn) {
    auto* trial = textLine(QStringLiteral("当前为本地体验模式"), 11.5, &Skin::muted);
    trial->setObjectName(QStringLiteral("settings.trial"));
    row->addWidget(trial);
    row->addStretch(1);
  } else {
    auto* tile = new AccountTile(a.tile);
    tile->setObjectName(QStringLiteral("settings.accountTile"));
    row->addWidget(tile);
    row->addSpacing(kTileGap);
    auto* names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(2);
    auto* name = textLine(a.name, 13, &Skin::ink, 600);
    name->setObjectName(QStringLiteral("settings.accountName"));
    // The Ignored horizontal policy lets a long name or line be squeezed instead of widening the
    // card.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* line = textLine(a.line, 10, &Skin::muted);
    line->setObjectName(QStringLiteral("settings.accountLine"));
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    names->addWidget(name);
    names->addWidget(line);
    row->addLayout(names, 1);
    row->addSpacing(kSignOutGap);
    row->addWidget(button(
        QStringLiteral("signOut"), QStringLiteral("退出登录"), QString(), [this] { signOut(); },
        true, true));
  }
  accountBox_->addWidget(accountBody_);
}

void SettingsPage::rebuild() {
  // The old account is copied before data_ is replaced, so the change test below can compare the
  // two.
  const bool wasSignedIn = data_.account.signedIn;
  const SettingsAccount before = data_.account;
  data_ = settingsPage(store_, updateSiteHost());
  // The profile fields are not touched here; they keep their own texts unless refillProfile runs.
  taxpayerSub_->setText(data_.taxpayerSubtitle);
  taxpayer_->setSelected(data_.taxpayerIndex);
  cycleSub_->setText(data_.cycleSubtitle);
  cycle_->setSelected(data_.cycleIndex);
  smallProfit_->setOn(data_.smallProfit);
  modePicker_->setMode(data_.defaultMode);
  autoStart_->setOn(data_.autoStart);
  tray_->setOn(data_.trayOnClose);
  versionSub_->setText(data_.versionSubtitle);
  dataFile_->setPath(data_.dataFile);
  exportDir_->setPath(data_.exportDir);
  // The account block is rebuilt only when the signed-in state, tile, name or line differs.
  // Otherwise the existing widgets stay.
  if (wasSignedIn != data_.account.signedIn || before.tile != data_.account.tile ||
      before.name != data_.account.name || before.line != data_.account.line) {
    fillAccount();
  }
}

void SettingsPage::refillProfile() {
  // Filling the fields must not copy half-filled texts back into the restored company.
  refilling_ = true;
  const QStringList texts = profileTexts(store_.company);
  // Each setText may fire the field's onChanged, which calls saveProfile; with refilling_ set,
  // those calls return at once.
  for (qsizetype i = 0; i < fields_.size(); ++i) {
    fields_[i]->setText(texts.value(i));
  }
  refilling_ = false;
}

void SettingsPage::saveProfile() {
  if (refilling_) {
    return;
  }
  // The texts are gathered in fields_ order, which is profileFields() order.
  QStringList texts;
  for (AppField* f : fields_) {
    texts << f->text();
  }
  Company edited = store_.company;
  applyProfileTexts(edited, texts);
  // Notifies now (the name shows elsewhere at once) and writes with the store's next save.
  store_.updateCompany(edited);
}

void SettingsPage::chooseTaxpayer(int index) {
  // Segment 0 is small-scale; any other index clears the flag.
  store_.setSmallScale(index == 0);
  // The current field texts also go through updateCompany before rebuild reads the store again.
  saveProfile();
  rebuild();
}

void SettingsPage::chooseCycle(int index) {
  store_.setFilingCycle(filingCycleAt(index));
  saveProfile();
  rebuild();
}

void SettingsPage::setSmallProfit(bool on) {
  store_.setSmallProfit(on);
  saveProfile();
  rebuild();
}

void SettingsPage::openOpening() {
  // The panel's result carries no value, so rebuild runs on every close, whether the balances were
  // saved or not.
  showPanel(this, new OpeningPanel(store_)).then(this, [this](std::optional<std::monostate>) {
    rebuild();
  });
}

void SettingsPage::exportPackages() {
  // The package is built for the period ending at the end of the current month.
  reportFileOutcome(this, Exporter::filingPackage(store_, monthEnd(Clock::now())),
                    {kPackageToast, QStringLiteral("申报包生成失败："), OpenAfter::path},
                    services_.desktop);
}

void SettingsPage::chooseDefaultMode(BookMode mode) {
  // The book also shows at once, so this page may give way to the other book's settings.
  store_.setDefaultMode(mode);
  rebuild();
}

void SettingsPage::writeNow() { reportFileOutcome(this, store_.writeChanges(), {}); }

void SettingsPage::setAutoStart(bool on) {
  // The flag and the file follow what the system holds afterwards, not what was asked for,
  // even when the page has gone meanwhile; what the page says of it waits on the page.
  const auto written =
      whileAlive(this, [this](const FileOutcome& out) { showFileOutcome(this, out, {}); });
  const auto shown = whileAlive(this, [this, on](bool attempted, std::optional<bool> enabled) {
    if (!attempted) {
      showToast(this, QStringLiteral("开机自启动设置失败：无法调用系统设置"), true);
    } else if (!enabled) {
      showToast(this, QStringLiteral("开机自启动设置失败：无法读取系统设置"), true);
    } else if (*enabled != on) {
      showToast(this,
                on ? QStringLiteral("开机自启动设置失败：系统未接受")
                   : QStringLiteral("关闭开机自启动失败：系统未接受"),
                true);
    }
    rebuild();
  });
  // If either system hook is missing, the failure toast shows at once and rebuild returns the
  // switch to the store's value.
  const SystemServices& sys = services_.system;
  if (!sys.setAutoStart || !sys.autoStartEnabled) {
    shown(false, std::nullopt);
    return;
  }
  AppStore* store = &store_;
  // The chain runs in this order: ask the system to change, read back what the system now holds,
  // store that value (an unreadable state counts as off), write it, then report. For example,
  // turning it on when the system refuses and reads back false stores false, shows the "not
  // accepted" toast, and rebuild turns the switch back off.
  sys.setAutoStart(
      on, whileAlive(store, [store, ask = sys.autoStartEnabled, written, shown](bool attempted) {
        ask(whileAlive(store, [store, written, shown, attempted](std::optional<bool> enabled) {
          store->setAutoStart(enabled.value_or(false));
          // The write's result is delivered in the application's context, so it still arrives if
          // the page is gone; only showing it waits on the page.
          store->writeChanges().then(QCoreApplication::instance(), written);
          shown(attempted, enabled);
        }));
      }));
}

void SettingsPage::setTrayOnClose(bool on) {
  store_.setTrayOnClose(on);
  writeNow();
  // Picks initTray when turning the setting on and destroyTray when turning it off; a missing hook
  // is skipped.
  const std::function<void()>& tray = on ? services_.system.initTray : services_.system.destroyTray;
  if (tray) {
    tray();
  }
  rebuild();
}

QString SettingsPage::updateSiteHost() const {
  // An empty configured host falls back to the host of updateHomePage's default address.
  return services_.updateSiteHost.isEmpty() ? updateHomePage({}).host() : services_.updateSiteHost;
}

void SettingsPage::checkUpdate() {
  if (services_.checkUpdates) {
    services_.checkUpdates(this);
  } else {
    showToast(this, QStringLiteral("当前版本暂不支持在线检查更新"));
  }
}

void SettingsPage::backup() {
  reportFileOutcome(this, store_.backup(), {.doneFor = backupDoneToast});
}

void SettingsPage::openRestore() {
  // The backup list is read once, when the dialog opens; it does not refresh while the dialog is
  // open.
  auto* dialog = new RestoreDialog(backupRows(store_.backups()),
                                   [this](const QString& path) { restoreFrom(path); });
  // restore_ is a QPointer, so it reads as null once the dialog has been destroyed.
  restore_ = dialog;
  showDialog(this, dialog, RestoreDialog::kWidth);
}

void SettingsPage::restoreFrom(const QString& path) {
  RestoreDialog* dialog = restore_; // none when it has been closed
  const auto busy = whileAlive(dialog, [dialog](bool on) { dialog->setBusy(on); });
  const auto finish = whileAlive(dialog, [dialog](const QString& kept) { dialog->finish(kept); });
  // Marks the dialog busy so that taps on other rows are ignored until this restore finishes.
  busy(true);
  const auto shown = whileAlive(this, [this, finish](const FileOutcome& out) {
    // On failure the dialog stays open and the books as they were.
    if (out.ok()) {
      // The dialog is closed with the restored path first, then the toast shows, then the page's
      // data is reloaded.
      finish(out.path);
    }
    showFileOutcome(this, out, {kRestoredToast});
    if (out.ok()) {
      // Refilling comes before rebuild because rebuild leaves the profile fields alone, and the
      // restored company's texts must reach them.
      refillProfile();
      rebuild();
    }
  });
  // done is not guarded itself: busy is guarded by the dialog and shown by the page, so each part
  // runs as long as its own object is alive.
  const auto done = [busy, shown](const FileOutcome& out) {
    busy(false);
    shown(out);
  };
  // The books as they are now go into a backup first; without it nothing is replaced.
  store_.backup().then(QCoreApplication::instance(),
                       whileAlive(&store_, [store = &store_, path, done](const FileOutcome& kept) {
                         // A failed backup is reported through done as this restore's outcome, and
                         // the restore is never attempted.
                         if (!kept.ok()) {
                           done(kept);
                           return;
                         }
                         // The restore's outcome, success or failure, goes to the same done path.
                         store->restore(path).then(QCoreApplication::instance(), done);
                       }));
}

void SettingsPage::openDataDir() {
  const QString dir = store_.dataDir();
  // The folder is created first so there is something to open even before any file has been
  // written; openFolder's result is ignored.
  QDir().mkpath(dir);
  if (services_.desktop) {
    (void)services_.desktop->openFolder(dir);
  }
}

void SettingsPage::loadDemo() {
  // The books it replaces are kept in a backup first; without one nothing is replaced. The
  // books change even when the page has gone meanwhile; only the page's part waits on it.
  auto shown = whileAlive(this, [this](const FileOutcome& kept) {
    if (kept.ok()) {
      rebuild();
    }
    showFileOutcome(this, kept, {kDemoToast});
  });
  store_.backup().then(QCoreApplication::instance(),
                       whileAlive(&store_, [store = &store_, shown](const FileOutcome& kept) {
                         // The demo books load only after a successful backup. In either case,
                         // shown reports the backup's outcome.
                         if (kept.ok()) {
                           store->loadDemo();
                         }
                         shown(kept);
                       }));
}

void SettingsPage::signOut() {
  // The data file is written again right away, so the cookie does not wait on disk. The
  // window outlives the page, which goes with the sign-out.
  reportFileOutcome(window(), qj::signOut(store_), {});
}

QWidget* makeSettingsPage(AppStore& store, const PageContext& context) {
  // Only the services in the context are passed to the page.
  return new SettingsPage(store, context.services);
}

} // namespace qj
