// The company settings page driven by name: the profile and taxpayer rows, the opening
// balances, backup and restore, the demo books, the run switches, the update entry and
// signing out.

#include "app/platform_wiring.h"
#include "core/base/clock.h"
#include "core/pages/page_index.h"
#include "core/xlsx/exporter.h"
#include "tests/support/fakes.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/sys_layers_guard.h"
#include "tests/support/test_services.h"
#include "ui/components/segmented.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/toggle_switch.h"
#include "ui/components/wrap_text.h"
#include "ui/overlay/dialog.h"
#include "ui/settings/mode_picker.h"
#include "ui/settings/opening_panel.h"
#include "ui/settings/restore_dialog.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/shell.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace qj;

namespace {

// Upper bound for every QTRY wait in these tests, in milliseconds, so that delayed writes, backups
// and exports can finish on a slow machine before a check gives up.
constexpr int kWaitMs = 10000;

// Reads the store's data file as a JSON object. An unopenable file gives an empty object, so
// callers polling with QTRY simply keep waiting until the delayed write has made it.
QJsonObject dataFile(const AppStore& store) {
  QFile f(*store.dataFile);
  if (!f.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QJsonDocument::fromJson(f.readAll()).object();
}

// The value at a path of keys in the data file.
QJsonValue fileValue(const AppStore& store, const QStringList& path) {
  // Starts from the whole file and walks one key at a time. A missing key yields an undefined
  // value, whose toString, toBool and toInteger give empty, false and zero, so a waiting
  // comparison keeps failing rather than crashing.
  QJsonValue v = dataFile(store);
  for (const QString& key : path) {
    v = v.toObject().value(key);
  }
  return v;
}

// A left click at a point in widget coordinates. The QPointF is truncated to whole pixels, so
// callers pass centres of segment rectangles.
void tap(QWidget* w, const QPointF& at) { QTest::mouseClick(w, Qt::LeftButton, {}, at.toPoint()); }

// A system that takes the request to start, and then does not hold the entry.
class IgnoringAutoStart final : public AutoStart {
public:
  // Reports success on the next event-loop turn, as a real system call would, but records nothing.
  // The query below then answers false, which is the case where the switch must fall back and show
  // an error.
  void set(bool, std::function<void(bool)> done) override {
    QTimer::singleShot(0, [done] { done(true); });
  }
  void query(std::function<void(std::optional<bool>)> done) override {
    QTimer::singleShot(0, [done] { done(false); });
  }
};

// The settings page over a book with one opening balance, its opening panel open.
OpeningPanel* openOpeningPanel(ScreenFixture& f) {
  // One balance of 100 (1.00) on account 1001. checkSaveRefused compares against exactly this map.
  f.store().opening = {{"1001", 100}};
  f.show(new SettingsPage(f.store()));
  f.click("settings.opening");
  return f.find<OpeningPanel>("openingPanel");
}

// A save the panel refuses keeps the book as it was, says nothing and leaves the panel open.
void checkSaveRefused(ScreenFixture& f) {
  f.click("openingPanel.save");
  // Unchanged map proves the refused save wrote nothing into the store.
  QCOMPARE(f.store().opening, (QMap<QString, qint64>{{u"1001"_qs, 100}}));
  QVERIFY(toastMessages(f.window()).isEmpty());
  // The panel layer not closing is how "panel stays open" is checked; a successful save starts its
  // closing.
  QVERIFY(!f.window()->findChild<PanelLayer*>()->isClosing());
}

// A stored login with a fixed time, so the settings page has an account line and tile to show and
// sign out of.
OaSession login() {
  OaSession s;
  s.username = QStringLiteral("wang.wu");
  s.name = QStringLiteral("王五");
  s.cookie = QStringLiteral("tsid=abc");
  s.at = DateTime::of(2025, 3, 1, 9);
  return s;
}

} // namespace

// Each private slot is one test; QtTest calls init before and cleanup after every one, so each
// starts with a fresh scratch folder and fake services.
class TstSettings : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void profileFieldsNotifyAndSave();
  void taxpayerRows();
  void defaultBook();
  void openingBalances();
  void openingTooLarge();
  void openingUnreadable();
  void openingClosedDiscards();
  void backupToast();
  void folders();
  void failuresShowTheReason();
  void restoreDialogList();
  void restoreKeepsABackup();
  void restoreNeedsTheBackup();
  void demoKeepsABackup();
  void autoStart_data();
  void autoStart();
  void trayOnClose();
  void systemThroughItsServices();
  void updateEntry();
  void runSubtitlesShowWhole_data();
  void runSubtitlesShowWhole();
  void signOut();
  void looks_data();
  void looks();

private:
  // Recreated in init for every test; the environment variables point into it, so no test sees
  // another's files.
  std::unique_ptr<QTemporaryDir> dir_;
  // Records the folders the page asks to open; cleared in init.
  FakeDesktop desktop_;
  // The file browser alone: its folders are recorded.
  AppServices folderServices() {
    // Only the desktop is set, so pages built with these services have no system or update hooks.
    AppServices s;
    s.desktop = &desktop_;
    return s;
  }
  // Reset in init; its works flag and call list are read by the autostart tests.
  FakeAutoStart autoStart_;
  // Declared after autoStart_, so the fake exists when the guard takes its address. Members are
  // built in declaration order.
  SysLayersGuard layers_{{nullptr, nullptr, &autoStart_}};
};

void TstSettings::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  // Both the app data folder and the home folder are redirected into the scratch folder, so
  // backups, data files and the documents folder land there.
  qputenv("APPDATA", dir_->filePath("appdata").toUtf8());
  qputenv("USERPROFILE", dir_->filePath("home").toUtf8());
  desktop_.calls.clear();
  autoStart_ = FakeAutoStart();
}

// Blocks until background exports are done, so none still writes into the scratch folder when the
// next init replaces it.
void TstSettings::cleanup() { Exporter::waitForIdle(); }

void TstSettings::profileFieldsNotifyAndSave() {
  ScreenFixture f;
  f.store().boot();
  f.show(new SettingsPage(f.store()));
  int notified = 0;
  connect(&f.store(), &AppStore::changed, this, [&notified] { ++notified; });
  // Leading and trailing spaces are typed on purpose; the store keeps the trimmed name.
  f.typeInto("settings.name", u"  星河数据有限公司 "_qs);
  QCOMPARE(f.store().company.name, u"星河数据有限公司"_qs);
  QVERIFY(notified > 0);
  // Only through the store's delayed write.
  QVERIFY(f.store().saveTimer.isActive());
  // The value is only in the file once the delayed write has fired, hence the timed wait.
  QTRY_COMPARE_WITH_TIMEOUT(fileValue(f.store(), {"companyBook", "company", "name"}).toString(),
                            u"星河数据有限公司"_qs, kWaitMs);
}

void TstSettings::taxpayerRows() {
  ScreenFixture f;
  f.store().boot();
  auto* page = f.show(new SettingsPage(f.store()));
  f.typeInto("settings.short", u"星河"_qs);
  // Stopped so that the isActive check below proves the segment tap itself scheduled a write.
  f.store().saveTimer.stop();

  auto* taxpayer = f.find<Segmented>("settings.taxpayer");
  // Segment 1 is the general taxpayer: smallScale turns false and the subtitle changes with it.
  tap(taxpayer, taxpayer->segmentRect(1).center());
  QVERIFY(!f.store().company.smallScale);
  QCOMPARE(page->data().taxpayerSubtitle, u"一般纳税人 · 可抵扣进项"_qs);
  QCOMPARE(taxpayer->selected(), 1);
  QVERIFY(f.store().saveTimer.isActive());

  auto* cycle = f.find<Segmented>("settings.cycle");
  tap(cycle, cycle->segmentRect(1).center());
  QCOMPARE(f.store().company.filingCycle, u"month"_qs);
  QCOMPARE(page->data().cycleSubtitle, u"按月申报"_qs);

  // Both flags start on, and the small-profit switch turns the half surtax with it, in both
  // directions.
  QVERIFY(f.store().company.smallProfit && f.store().company.halfSurtax);
  f.click("settings.smallProfit");
  QVERIFY(!f.store().company.smallProfit);
  QVERIFY(!f.store().company.halfSurtax);
  QVERIFY(!f.find<ToggleSwitch>("settings.smallProfit")->isOn());
  f.click("settings.smallProfit");
  QVERIFY(f.store().company.smallProfit && f.store().company.halfSurtax);
  // Each row also writes the profile texts back.
  QCOMPARE(f.store().company.shortName, u"星河"_qs);
}

void TstSettings::defaultBook() {
  ScreenFixture f;
  f.store().defaultMode = BookMode::company;
  f.show(new SettingsPage(f.store()));
  auto* picker = f.find<ModePicker>("settings.defaultMode");
  // Tapping the centre of the personal segment both sets the default and switches the shown book.
  tap(picker, picker->segmentRect(BookMode::personal).center());
  QCOMPARE(f.store().defaultMode, BookMode::personal);
  QCOMPARE(f.store().mode, BookMode::personal); // shown at once
  QCOMPARE(picker->mode(), BookMode::personal);
}

void TstSettings::openingBalances() {
  ScreenFixture f;
  f.store().boot();
  // Amounts are held in cents with credit balances negative: -500000 is a credit of 5,000.00 on
  // 2001. Account 5001 is not a balance-sheet account, so the panel has no field for it.
  f.store().opening = {{"2001", -500000}, {"5001", 700}};
  f.show(new SettingsPage(f.store()));
  f.click("settings.opening");
  auto* panel = f.find<OpeningPanel>("openingPanel");
  QVERIFY(panel);
  QCOMPARE(panel->field("2001")->text(), u"5000.00"_qs);
  QVERIFY(!panel->field("5001")); // not a balance-sheet account
  // With no debits, the difference is the whole credit side: 0 against 5,000.00.
  QCOMPARE(f.find<Tag>("openingPanel.tag")->text(), u"差额 5,000.00"_qs);

  panel->field("1001")->setText(u"4999.99"_qs);
  QCOMPARE(f.find<TextLine>("openingPanel.debitTotal")->text(), u"借 4,999.99"_qs);
  QCOMPARE(f.find<TextLine>("openingPanel.creditTotal")->text(), u"贷 5,000.00"_qs);
  // Debit 4,999.99 against credit 5,000.00 leaves 0.01, shown in red.
  QCOMPARE(f.find<Tag>("openingPanel.tag")->text(), u"差额 0.01"_qs);
  QCOMPARE(f.find<Tag>("openingPanel.tag")->color(), col(Skin::cur().red));
  // A negative entry on 1602 counts against debits. 5,000.01 - 0.01 = 5,000.00 equals the credit
  // side, so the tag turns green and reads balanced.
  panel->field("1602")->setText(u"-0.01"_qs);
  panel->field("1001")->setText(u"5000.01"_qs);
  QCOMPARE(f.find<Tag>("openingPanel.tag")->text(), u"平衡"_qs);
  QCOMPARE(f.find<Tag>("openingPanel.tag")->color(), col(Skin::cur().green));
  f.grab(u"settings-opening"_qs);

  f.store().saveTimer.stop();
  // The saved map holds the panel's rows only: 1001 as 500001, 1602 as -1 and 2001 as -500000. The
  // 5001 entry, which had no field, is not in it.
  f.click("openingPanel.save");
  QCOMPARE(f.store().opening,
           (QMap<QString, qint64>{{u"1001"_qs, 500001}, {u"1602"_qs, -1}, {u"2001"_qs, -500000}}));
  QVERIFY(toastMessages(f.window()).contains(u"期初余额已保存"_qs));
  f.settle();
  // Any of the three states counts as closed: the panel is removed, hidden, or its layer is
  // animating out.
  QVERIFY(f.findAll<OpeningPanel>("openingPanel").isEmpty() ||
          !f.window()->findChild<OpeningPanel*>()->isVisible() ||
          f.window()->findChild<PanelLayer*>()->isClosing());
  // "已保存" is true: the delayed write puts them in the file.
  QVERIFY(f.store().saveTimer.isActive());
  QTRY_COMPARE_WITH_TIMEOUT(fileValue(f.store(), {"companyBook", "opening", "1602"}).toInteger(),
                            qint64(-1), kWaitMs);
}

void TstSettings::openingTooLarge() {
  ScreenFixture f;
  auto* panel = openOpeningPanel(f);
  QVERIFY(panel);
  QVERIFY(!f.window()->findChild<TextLine*>(u"openingPanel.error"_qs)->isVisible());
  // Twenty digits is beyond what the cents amount can hold, so the field is marked and the error
  // line names the account.
  panel->field("1122")->setText(u"99999999999999999999"_qs);
  QVERIFY(panel->field("1122")->marked());
  auto* error = f.window()->findChild<TextLine*>(u"openingPanel.error"_qs);
  QVERIFY(error->isVisible());
  QVERIFY(error->text().contains(u"1122 应收账款"_qs));
  checkSaveRefused(f);
}

void TstSettings::openingUnreadable() {
  ScreenFixture f;
  auto* panel = openOpeningPanel(f);
  QVERIFY(panel);
  auto* error = f.window()->findChild<TextLine*>(u"openingPanel.error"_qs);
  // Unreadable: marked on its row, named below, and not saved.
  panel->field("1122")->setText(u"abc"_qs);
  QVERIFY(panel->field("1122")->marked());
  QVERIFY(!panel->field("1001")->marked());
  QVERIFY(error->isVisible());
  QCOMPARE(error->text(), u"1122 应收账款 的金额无法识别，请填写数字后再保存"_qs);
  QCOMPARE(f.find<TextLine>("openingPanel.debitTotal")->text(), u"借 —"_qs);
  QVERIFY(!f.find<Tag>("openingPanel.tag")->isVisible());
  f.grab(u"settings-opening-unreadable"_qs);
  checkSaveRefused(f);
  // Stops here if the refused-save checks failed, so later steps do not pile further failures on a
  // panel in an unknown state.
  if (QTest::currentTestFailed())
    return;
  // Totals past the limit: the error, without the figure they ran into.
  panel->field("1122")->setText(u"90000000000000000"_qs);
  panel->field("1001")->setText(u"90000000000000000"_qs);
  QVERIFY(error->isVisible());
  QCOMPARE(f.find<TextLine>("openingPanel.debitTotal")->text(), u"借 —"_qs);
  QVERIFY(!f.find<Tag>("openingPanel.tag")->isVisible());
  // "1,000" reads as 1,000.00, as in every other amount field.
  panel->field("1001")->setText(u"1,000"_qs);
  // Emptying the bad field clears both its mark and the error line.
  panel->field("1122")->setText(QString());
  QVERIFY(!panel->field("1122")->marked());
  QVERIFY(!error->isVisible());
  QCOMPARE(f.find<TextLine>("openingPanel.debitTotal")->text(), u"借 1,000.00"_qs);
  QVERIFY(f.find<Tag>("openingPanel.tag")->isVisible());
  f.click("openingPanel.save");
  // Only 1001 remains, since the empty 1122 field saves no entry.
  QCOMPARE(f.store().opening, (QMap<QString, qint64>{{u"1001"_qs, 100000}}));
}

void TstSettings::openingClosedDiscards() {
  ScreenFixture f;
  f.store().opening = {{"1001", 100}};
  f.show(new SettingsPage(f.store()));
  f.click("settings.opening");
  // An unsaved edit followed by close leaves the store's 100 untouched.
  f.find<OpeningPanel>("openingPanel")->field("1001")->setText(u"9"_qs);
  f.click("openingPanel.close");
  f.settle();
  QCOMPARE(f.store().opening, (QMap<QString, qint64>{{u"1001"_qs, 100}}));
}

void TstSettings::backupToast() {
  ScreenFixture f;
  f.store().boot();
  f.show(new SettingsPage(f.store()));
  f.click("settings.backup");
  // The backup runs in the background, so the test waits for the file list to grow to one.
  QTRY_COMPARE_WITH_TIMEOUT(f.store().backups().size(), 1, kWaitMs);
  const QString made = QFileInfo(f.store().backups().first()).fileName();
  // The toast names the file that was just made.
  QTRY_VERIFY_WITH_TIMEOUT(toastMessages(f.window()).contains(u"已备份到 "_qs + made), kWaitMs);
}

void TstSettings::folders() {
  // Demo books, so the package export has periods to write.
  ScreenFixture f(ScreenFixture::Books::demo);
  f.store().boot();
  f.show(new SettingsPage(f.store(), folderServices()));
  f.click("settings.openDataDir");
  // Opening the data folder goes through the handed desktop service, which records it instead of
  // launching a file browser.
  QCOMPARE(desktop_.folders(), QStringList{f.store().dataDir()});
  f.click("settings.exportPackages");
  QTRY_VERIFY_WITH_TIMEOUT(toastMessages(f.window()).contains(u"已生成当期申报包"_qs), kWaitMs);
  QCOMPARE(desktop_.folders().size(), 2);
  // The second folder opened is the freshly made package folder inside the export directory, and
  // it exists on disk.
  QVERIFY(desktop_.folders().last().startsWith(Exporter::exportDir(f.store())));
  QVERIFY(QFileInfo(desktop_.folders().last()).isDir());
}

void TstSettings::failuresShowTheReason() {
  // Never booted: there is no data file to back up, so nothing else happens either.
  ScreenFixture f;
  // Remembered to prove that the failed demo load changed no vouchers.
  const qsizetype vouchers = f.store().vouchers.size();
  // The documents folder cannot be made where a file stands.
  QFile blocker(dir_->filePath("home"));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  f.show(new SettingsPage(f.store(), folderServices()));

  f.click("settings.backup");
  // toastMessages with true lists error toasts. Each failing action adds exactly one, so the
  // counts run 1, 2, 3.
  QTRY_COMPARE_WITH_TIMEOUT(toastMessages(f.window(), true).size(), 1, kWaitMs);
  QVERIFY(toastMessages(f.window(), true).first().startsWith(u"备份失败"_qs));

  f.click("settings.loadDemo");
  // Loading the demo fails too, because it backs up first and there is nothing to back up. Neither
  // the demo flag nor the vouchers change.
  QTRY_COMPARE_WITH_TIMEOUT(toastMessages(f.window(), true).size(), 2, kWaitMs);
  QVERIFY(!f.store().demo);
  QCOMPARE(f.store().vouchers.size(), vouchers);

  f.click("settings.exportPackages");
  QTRY_COMPARE_WITH_TIMEOUT(toastMessages(f.window(), true).size(), 3, kWaitMs);
  QVERIFY(toastMessages(f.window(), true).last().startsWith(u"申报包生成失败："_qs));
  QVERIFY(desktop_.folders().isEmpty());
  // No success toast appears for any of the three actions.
  QVERIFY(toastMessages(f.window()).isEmpty());
}

void TstSettings::restoreDialogList() {
  ScreenFixture f;
  f.store().boot();
  f.show(new SettingsPage(f.store()));
  f.click("settings.restore");
  // With no backups yet, the dialog shows its empty state.
  QVERIFY(f.find<QWidget>("restoreDialog.empty"));
  f.click("restoreDialog.close");
  f.settle();

  // absolutePath of a path ending in "/x" gives the normalised backups folder itself.
  const QString dir = QFileInfo(f.store().dataDir() + "/backups/x").absolutePath();
  QVERIFY(QDir().mkpath(dir));
  for (const auto& [name, size] : {std::pair{"b-1.json", 1000}, std::pair{"b-2.json", 1536}}) {
    QFile file(QDir(dir).filePath(QString::fromLatin1(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Files made of 'x' bytes are not valid data, which the restore attempt below relies on.
    file.write(QByteArray(size, 'x'));
  }
  f.click("settings.restore");
  const QList<BackupRowWidget*> rows = f.findAll<BackupRowWidget>("restoreDialog.row");
  QCOMPARE(rows.size(), 2);
  QMap<QString, QString> sizes;
  for (auto* r : rows) {
    sizes.insert(r->row().name, r->row().size);
  }
  // Sizes round to whole KB: 1000 / 1024 ≈ 0.98 shows as 1 KB, and 1536 / 1024 = 1.5 shows as 2
  // KB.
  QCOMPARE(sizes, (QMap<QString, QString>{{"b-1.json", "1 KB"}, {"b-2.json", "2 KB"}}));
  f.grab(u"settings-restore"_qs);

  // A file that does not read: the reason shows, the dialog stays and the books stay.
  f.store().company.name = u"原来的名称"_qs;
  f.click(rows.first());
  QTRY_COMPARE_WITH_TIMEOUT(toastMessages(f.window(), true).size(), 1, kWaitMs);
  QVERIFY(toastMessages(f.window(), true).first().startsWith(u"恢复失败"_qs));
  QVERIFY(!f.window()->findChild<DialogLayer*>()->isClosing());
  QCOMPARE(f.store().company.name, u"原来的名称"_qs);
}

void TstSettings::restoreKeepsABackup() {
  ScreenFixture f;
  f.store().boot();
  // The first backup holds the books as booted, before the rename below.
  QVERIFY(f.store().backup().result().ok());
  const QString saved = f.store().backups().first();
  f.store().company.name = u"改过的名称"_qs;
  auto* page = f.show(new SettingsPage(f.store()));
  QCOMPARE(page->field("name")->text(), u"改过的名称"_qs);
  // The second backup needs another name than the first.
  Clock::setFixed(Clock::now().addMicros(5000000));

  f.click("settings.restore");
  f.click(f.findAll<BackupRowWidget>("restoreDialog.row").value(0));
  QTRY_VERIFY_WITH_TIMEOUT(toastMessages(f.window()).contains(u"账套已恢复"_qs), kWaitMs);
  // The restored name is the booted one, and the page field follows it without being rebuilt.
  QCOMPARE(f.store().company.name, u"远帆信息科技有限公司"_qs);
  QCOMPARE(page->field("name")->text(), u"远帆信息科技有限公司"_qs);
  // What was there before the restore is kept in a fresh backup.
  const QStringList backups = f.store().backups();
  QCOMPARE(backups.size(), 2);
  // Whichever backup is not the first one is the fresh copy taken just before restoring.
  QFile kept(backups.first() == saved ? backups.last() : backups.first());
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QVERIFY(QString::fromUtf8(kept.readAll()).contains(u"改过的名称"_qs));
  // Typing in another field keeps the restored name.
  f.typeInto("settings.phone", u"0731-1234"_qs);
  QCOMPARE(f.store().company.name, u"远帆信息科技有限公司"_qs);
  QCOMPARE(f.store().company.phone, u"0731-1234"_qs);
}

void TstSettings::restoreNeedsTheBackup() {
  ScreenFixture f;
  f.store().boot();
  QVERIFY(f.store().backup().result().ok());
  f.store().company.name = u"改过的名称"_qs;
  f.show(new SettingsPage(f.store()));
  f.click("settings.restore");
  // From now on no backup can be made: a folder stands where its write goes first.
  QVERIFY(QDir().mkpath(*f.store().dataFile + u".tmp/x"_qs));
  f.click(f.findAll<BackupRowWidget>("restoreDialog.row").value(0));
  QTRY_COMPARE_WITH_TIMEOUT(toastMessages(f.window(), true).size(), 1, kWaitMs);
  QVERIFY(toastMessages(f.window(), true).first().startsWith(u"备份失败"_qs));
  // The restore is refused when its safety backup fails, so the in-memory rename survives.
  QCOMPARE(f.store().company.name, u"改过的名称"_qs);
}

void TstSettings::demoKeepsABackup() {
  ScreenFixture f;
  f.store().boot();
  f.show(new SettingsPage(f.store()));
  QVERIFY(f.store().vouchers.isEmpty());
  f.click("settings.loadDemo");
  QTRY_VERIFY_WITH_TIMEOUT(f.store().demo, kWaitMs);
  QVERIFY(!f.store().vouchers.isEmpty());
  QVERIFY(toastMessages(f.window()).contains(u"已载入演示账套"_qs));
  // Loading the demo keeps the previous books as exactly one backup.
  QCOMPARE(f.store().backups().size(), 1);
}

void TstSettings::autoStart_data() {
  QTest::addColumn<int>("system"); // 0 works, 1 cannot be asked, 2 takes it and holds nothing
  QTest::addColumn<bool>("flag");
  QTest::addColumn<bool>("error");
  QTest::newRow("works") << 0 << true << false;
  QTest::newRow("tool does not start") << 1 << false << true;
  QTest::newRow("not held afterwards") << 2 << false << true;
}

void TstSettings::autoStart() {
  QFETCH(int, system);
  QFETCH(bool, flag);
  QFETCH(bool, error);
  IgnoringAutoStart ignoring;
  // Row 1 makes the fake's system call fail. Row 2 keeps the fake working, but the guard below
  // replaces it.
  autoStart_.works = system != 1;
  std::optional<SysLayersGuard> ignored;
  if (system == 2) {
    // Constructed after `ignoring`, so it is destroyed first and never points at a dead object.
    ignored.emplace(SysLayers{nullptr, nullptr, &ignoring});
  }
  ScreenFixture f;
  f.store().boot();
  f.show(new SettingsPage(f.store(), {.system = systemServices()}));
  f.click("settings.autoStart");
  auto* sw = f.find<ToggleSwitch>("settings.autoStart");
  // Counting error toasts plus one when the switch should be on: success needs zero errors,
  // failure exactly one.
  QTRY_COMPARE_WITH_TIMEOUT(toastMessages(f.window(), true).size() + (flag ? 1 : 0), 1, kWaitMs);
  QTRY_COMPARE_WITH_TIMEOUT(f.store().autoStart, flag, kWaitMs);
  QCOMPARE(sw->isOn(), flag);
  QCOMPARE(!toastMessages(f.window(), true).isEmpty(), error);
  if (system != 2) {
    // The page sets, then asks back whether the entry is held. Row 2 uses the other object, which
    // records no calls.
    QCOMPARE(autoStart_.calls, (QStringList{"set on", "query"}));
  }
  // Written at once, without the delayed write.
  QVERIFY(!f.store().saveTimer.isActive());
  QTRY_COMPARE_WITH_TIMEOUT(fileValue(f.store(), {"autoStart"}).toBool(), flag, kWaitMs);
}

void TstSettings::trayOnClose() {
  FakeTray tray;
  // A local guard installs the fake tray for this test only, keeping the shared autostart fake.
  SysLayersGuard layers({&tray, nullptr, &autoStart_});
  ScreenFixture f;
  f.store().boot();
  f.show(new SettingsPage(f.store(), {.system = systemServices()}));
  f.click("settings.trayOnClose");
  QVERIFY(f.store().trayOnClose);
  // Turning the option on creates the tray icon first; turning it off removes it last.
  QVERIFY(!tray.calls.isEmpty() && tray.calls.first().startsWith(u"icon "_qs));
  QTRY_VERIFY_WITH_TIMEOUT(fileValue(f.store(), {"trayOnClose"}).toBool(), kWaitMs);
  f.click("settings.trayOnClose");
  QVERIFY(!f.store().trayOnClose);
  QCOMPARE(tray.calls.last(), u"remove"_qs);
}

// The switches reach the desktop through the services the page was handed, and none at all
// (a page without them) changes nothing and says so.
void TstSettings::systemThroughItsServices() {
  QStringList calls;
  SystemServices sys;
  // Both callbacks answer at once, so no event-loop turn is needed before the calls are compared.
  sys.setAutoStart = [&calls](bool on, std::function<void(bool)> done) {
    calls << (on ? u"set on"_qs : u"set off"_qs);
    done(true);
  };
  sys.autoStartEnabled = [&calls](std::function<void(std::optional<bool>)> done) {
    calls << u"query"_qs;
    done(true);
  };
  sys.initTray = [&calls] { calls << u"tray on"_qs; };
  sys.destroyTray = [&calls] { calls << u"tray off"_qs; };
  {
    ScreenFixture f;
    f.store().boot();
    f.show(new SettingsPage(f.store(), {.system = sys}));
    f.click("settings.trayOnClose");
    f.click("settings.trayOnClose");
    f.click("settings.autoStart");
    QTRY_VERIFY_WITH_TIMEOUT(f.store().autoStart, kWaitMs);
    // The order shows each click reaching exactly its own hook: tray on, tray off, then set and
    // query.
    QCOMPARE(calls, (QStringList{"tray on", "tray off", "set on", "query"}));
    QVERIFY(toastMessages(f.window(), true).isEmpty());
  }
  ScreenFixture f;
  // A page made without services: the switch cannot reach the system, stays off and reports why.
  f.show(new SettingsPage(f.store()));
  f.click("settings.autoStart");
  QTRY_COMPARE_WITH_TIMEOUT(toastMessages(f.window(), true),
                            QStringList{u"开机自启动设置失败：无法调用系统设置"_qs}, kWaitMs);
  QVERIFY(!f.store().autoStart);
  QVERIFY(!f.find<ToggleSwitch>("settings.autoStart")->isOn());
}

void TstSettings::updateEntry() {
  {
    ScreenFixture f;
    f.show(new SettingsPage(f.store()));
    f.click("settings.checkUpdate");
    // With no update service the button can only explain itself in a toast.
    QCOMPARE(toastMessages(f.window()).size(), 1);
  }
  TestServices services;
  ScreenFixture f;
  auto* page = f.show(new SettingsPage(f.store(), services.services()));
  QCOMPARE(page->data().versionSubtitle, u"从 dl.example.com 取最新包，下载后覆盖安装"_qs);
  f.click("settings.checkUpdate");
  // The check is handed to the service with the page as its parent widget, and no toast is shown.
  QCOMPARE(services.updateChecks, (QList<QWidget*>{page}));
  QVERIFY(toastMessages(f.window()).isEmpty());
}

void TstSettings::runSubtitlesShowWhole_data() {
  QTest::addColumn<QSize>("window");
  // Checked at the default size and at 1160×720, where the text column is narrowest.
  QTest::newRow("default window") << ScreenFixture::kWindowSize;
  QTest::newRow("smallest window") << QSize(1160, 720);
}

// The subtitles of "运行与更新" wrap in their column beside the sidebar: every line is shown,
// none runs under the control beside it.
void TstSettings::runSubtitlesShowWhole() {
  QFETCH(QSize, window);
  ScreenFixture f;
  f.store().mode = BookMode::company;
  f.show(new Shell(f.store(), {}, companyPage::settings));
  f.window()->resize(window);
  f.settle();
  auto* page = f.find<SettingsPage>("SettingsPage");
  QVERIFY(page);
  const QStringList texts{
      u"打开青简账税后先进哪个账套"_qs, u"登录 Windows 后自动打开，不弹登录窗"_qs,
      u"点 × 不退出，在托盘留一个小图标继续记账"_qs, page->data().versionSubtitle};
  QStringList found;
  // Only the four run subtitles are checked; other wrapped texts are skipped.
  for (auto* w : page->findChildren<WrapText*>()) {
    if (!texts.contains(w->text()))
      continue;
    found << w->text();
    // The layout may take more than one pass to give a wrapped line its height.
    QTRY_VERIFY2(w->height() >= w->heightForWidth(w->width()), qPrintable(w->text()));
    QWidget* control = nullptr;
    // The control is taken as the last direct child of the row that is neither kind of text.
    for (QWidget* sibling : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (sibling != w && !qobject_cast<TextLine*>(sibling) && !qobject_cast<WrapText*>(sibling))
        control = sibling;
    QVERIFY2(control, qPrintable(w->text()));
    QVERIFY2(w->geometry().right() < control->geometry().left(), qPrintable(w->text()));
  }
  // Every subtitle must have been found, so a renamed or missing text fails here.
  QCOMPARE(found.size(), texts.size());
  f.grab(QStringLiteral("settings_run_%1").arg(window.width()));
}

void TstSettings::signOut() {
  ScreenFixture f;
  f.store().boot();
  f.store().session = login();
  f.store().skipLogin = true;
  // Written at once, so the file holds a session before sign-out.
  QVERIFY(f.store().write().result().ok());
  f.show(new SettingsPage(f.store()));
  QCOMPARE(f.find<TextLine>("settings.accountLine")->text(), u"wang.wu · Tessary OA"_qs);
  QCOMPARE(f.find<AccountTile>("settings.accountTile")->character(), u"王"_qs);
  f.click("settings.signOut");
  // At once, without a question.
  QVERIFY(!f.store().session.has_value());
  QVERIFY(!f.store().skipLogin);
  // Stopped so that the file can only change through sign-out's own immediate write.
  f.store().saveTimer.stop();
  QTRY_VERIFY_WITH_TIMEOUT(dataFile(f.store()).value("session").isNull(), kWaitMs);
  // The key stays in the file with a null value rather than being dropped.
  QVERIFY(dataFile(f.store()).contains("session"));
}

void TstSettings::looks_data() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light") << false;
  QTest::newRow("dark") << true;
}

void TstSettings::looks() {
  QFETCH(bool, dark);
  ScreenFixture f(ScreenFixture::Books::demo);
  f.setDark(dark);
  f.store().session = login();
  // A department makes the account tile show its longest text in the pictures.
  f.store().session->dept = u"财务部"_qs;
  f.show(new SettingsPage(f.store()));
  const QString scheme = dark ? u"dark"_qs : u"light"_qs;
  f.grab(u"settings-"_qs + scheme);
  // looksWhole is checked after each grab: once on the page, once with the opening panel over it.
  QVERIFY(f.looksWhole());
  f.click("settings.opening");
  f.grab(u"settings-opening-"_qs + scheme);
  QVERIFY(f.looksWhole());
}

// Generates main, which runs every private slot in declaration order and each _data row
// separately.
QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
