// Personal settings driven by objectName: the profile form's save and its error line, the
// business-income switch, a backup and a failing one, and the personal demo question.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/app_field.h"
#include "ui/components/error_line.h"
#include "ui/components/text_line.h"
#include "ui/components/toggle_switch.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/personal_settings/demo_question.h"
#include "ui/personal_settings/personal_settings_page.h"
#include "ui/shell/page_host.h"
#include "ui/shell/shell.h"
#include "ui/style/style.h"

using namespace qj;

namespace {
// Fixed clock for every test in this class.
const DateTime kNow = DateTime::of(2026, 5, 9, 10, 30);
} // namespace

// All tests share one temporary home folder; each gets its own fixture and store, with social
// preset to 80000.
class TstPersonalSettings : public QObject {
  Q_OBJECT
  std::unique_ptr<ScreenFixture> f_;
  PersonalSettingsPage* page_ = nullptr;
  // Lives as long as the test object; initTestCase points APPDATA at it, and tests that need a
  // data file that can really be written put it here.
  QTemporaryDir home_;

  AppStore& store() { return f_->store(); }
  void openPage() { page_ = f_->show(new PersonalSettingsPage(store())); }
  // Goes through the fixture's replaceText instead of setting the text directly, and fails the
  // check when the field has no line edit.
  void type(AppField* field, const QString& text) {
    QVERIFY(field && field->lineEdit());
    ScreenFixture::replaceText(field->lineEdit(), text);
  }
  DialogLayer* dialog() const { return f_->window()->findChild<DialogLayer*>(); }
private slots:
  // Runs once before all tests, so anything that reads APPDATA lands in the temporary folder.
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("APPDATA", home_.path().toUtf8());
  }
  void init() {
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::fresh, kNow);
    // Amounts are held in cents: 80000 shows as "800.00".
    store().person.social = 80000;
  }
  void cleanup() {
    page_ = nullptr;
    f_.reset();
  }

  void savesTheForm() {
    openPage();
    QCOMPARE(page_->socialField()->text(), QStringLiteral("800.00"));
    QCOMPARE(page_->specialField()->text(), QStringLiteral("0.00"));
    QSignalSpy notified(&store(), &AppStore::changed);
    // A blank name is saved as "我"; an empty city stays empty.
    page_->nameField()->lineEdit()->setText(QStringLiteral("  "));
    page_->cityField()->lineEdit()->clear();
    // Trace: "1200.5" becomes 120050 and "-3" becomes -300, and the negative value is kept as
    // typed.
    type(page_->socialField(), "1200.5");
    type(page_->specialField(), "-3");
    QVERIFY(f_->click("personalSettings.save"));
    QTRY_COMPARE(f_->toasts(), QStringList{"已保存"});
    QCOMPARE(store().person.name, QStringLiteral("我"));
    QCOMPARE(store().person.city, QString());
    QCOMPARE(store().person.social, 120050);
    QCOMPARE(store().person.special, -300);
    // The form save notifies exactly once.
    QCOMPARE(notified.size(), 1); // written at once, and the listeners hear of it
  }

  // The frame's sidebar names the person: it follows a save at once.
  void sidebarFollowsTheSave() {
    store().mode = BookMode::personal;
    store().dataFile = home_.filePath("data.json");
    // The shell opens on the settings page; its subtitle joins "个人账 · " with the person's name.
    auto* shell = f_->show(new Shell(store(), {}, personalPage::settings));
    page_ = qobject_cast<PersonalSettingsPage*>(shell->host()->page());
    QVERIFY(page_);
    QCOMPARE(f_->find<TextLine>("shell.subtitle")->text(), "个人账 · " + store().person.name);
    page_->nameField()->lineEdit()->setText(QStringLiteral("王芳"));
    QVERIFY(f_->click("personalSettings.save"));
    QTRY_COMPARE(f_->toasts(), QStringList{"已保存"});
    QTRY_COMPARE(f_->find<TextLine>("shell.subtitle")->text(), QStringLiteral("个人账 · 王芳"));
    QCOMPARE(shell->host()->page(), page_); // the page itself is not built anew
  }

  void unreadableAmountIsNotSaved() {
    openPage();
    // Two dots do not read as an amount; the error line names the field, the store keeps 80000 and
    // no toast appears.
    type(page_->socialField(), "1.2.3");
    QVERIFY(f_->click("personalSettings.save"));
    QCOMPARE(page_->errorLine()->error(), QStringLiteral("三险一金（元/月）不是有效的金额"));
    QCOMPARE(store().person.social, 80000);
    f_->grabInScheme("personal_settings_error");
    QCOMPARE(f_->toasts(), QStringList());
    // Mended, the line goes and the save goes through.
    type(page_->socialField(), "1200");
    QVERIFY(f_->click("personalSettings.save"));
    QVERIFY(!page_->errorLine()->error());
    QTRY_COMPARE(f_->toasts(), QStringList{"已保存"});
  }

  void failedWritesAndBackups_data() {
    QTest::addColumn<bool>("backup");
    QTest::newRow("save") << false;
    QTest::newRow("backup") << true;
  }
  void failedWritesAndBackups() {
    QFETCH(bool, backup);
    // The target folder does not exist, so both the save and the backup fail while writing.
    store().dataFile = home_.filePath("missing/folder/data.json");
    openPage();
    QVERIFY(f_->click(backup ? "personalSettings.backup" : "personalSettings.save"));
    QTRY_COMPARE(f_->toasts().size(), 1);
    // The reason in the user's words: the step, the file, what went wrong.
    const QString expected = QString(backup ? "!备份失败：" : "!") + "写入数据文件失败：无法创建 " +
                             QDir::toNativeSeparators(store().dataFile.value_or(QString())) +
                             ".tmp：所在文件夹不存在";
    QCOMPARE(f_->toasts().first(), expected);
  }

  void backupNamesItsFile() {
    // The data folder is created first, so the data file and its backup can both be written.
    QDir().mkpath(store().dataDir());
    store().dataFile = QDir(store().dataDir()).filePath("data.json");
    openPage();
    QCOMPARE(f_->find<TextLine>("personalSettings.dataDir")->text(),
             "数据目录 " + QDir::toNativeSeparators(store().dataDir()));
    QVERIFY(f_->click("personalSettings.backup"));
    QTRY_COMPARE(f_->toasts().size(), 1);
    const QStringList made = store().backups();
    QCOMPARE(made.size(), 1);
    // The toast names only the backup's file name, not its full path.
    QCOMPARE(f_->toasts().first(), "已备份到 " + QFileInfo(made.first()).fileName());
  }

  // The switch changes the flag and leaves it to the store's delayed write.
  void businessSwitchSavesLater() {
    openPage();
    QSignalSpy notified(&store(), &AppStore::changed);
    QVERIFY(f_->click("personalSettings.business"));
    QVERIFY(store().person.hasBusiness);
    QVERIFY(f_->find<ToggleSwitch>("personalSettings.business")->isOn());
    QCOMPARE(notified.size(), 1);
    // Unlike the form save, the switch notifies and leaves the write to the running save timer.
    QVERIFY(store().saveTimer.isActive());
  }

  void demoAfterQuestion() {
    store().person.name = QStringLiteral("李雷");
    openPage();
    QVERIFY(f_->click("personalSettings.demo"));
    QVERIFY(dialog());
    f_->grabInScheme("personal_settings_demo");
    // A click at (8, 8) on the dialog layer falls outside the question and dismisses it without
    // loading anything.
    QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(8, 8)); // beside the question
    QTRY_VERIFY(!dialog());
    QVERIFY(store().entries.isEmpty());

    QVERIFY(f_->click("personalSettings.demo"));
    QVERIFY(f_->click("personalDemo.confirm"));
    QTRY_VERIFY(!store().entries.isEmpty());
    QCOMPARE(f_->toasts(), QStringList{"已载入 2026 年个人演示流水"});
    // Loading the demo replaces the profile in the store, but the open form keeps the name it
    // showed.
    QCOMPARE(store().person.name, QStringLiteral("陈思源"));
    // The form keeps what it showed; saving writes it over the demo profile.
    QCOMPARE(page_->nameField()->text(), QStringLiteral("李雷"));
    QVERIFY(f_->click("personalSettings.save"));
    QCOMPARE(store().person.name, QStringLiteral("李雷"));
    // Saving writes the form's values back over the demo profile, including the social amount of
    // 80000.
    QCOMPARE(store().person.social, 80000);
  }

  void looks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looks() {
    QFETCH(bool, dark);
    f_->setDark(dark);
    openPage();
    // Grabs the settings page alone, in the scheme chosen by the data row.
    f_->grabInScheme("personal_settings");
    QVERIFY(f_->looksWhole());
  }
};

QTEST_MAIN(TstPersonalSettings)
#include "tst_personal_settings.moc"
