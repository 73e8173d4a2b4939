// The account page driven by name: what it shows, the dark-mode row, copying, the folders,
// a backup that works and one that fails, signing out after the question, and where the
// account's picture may come from (also from the local account service over TLS,
// QJ_TEST_OA_SERVICE).

#include "core/xlsx/exporter.h"
#include "tests/support/picture_server.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_services.h"
#include "tools/oa_dev/local_service.h"
#include "ui/account/account_page.h"
#include "ui/account/account_row.h"
#include "ui/account/logout_dialog.h"
#include "ui/components/person_avatar.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/toggle_switch.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/toast.h"
#include "ui/shell/user_row.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

using namespace qj;

namespace {

// Upper bound for every polled wait here on disk writes, backups, sign-out and pictures from the
// local service: ten seconds.
constexpr int kWaitMs = 10000;

// A signed-in session with fixed user fields and sign-in time; tests change single fields after
// assigning it, such as clearing the department or setting the picture address.
OaSession login() {
  OaSession s;
  s.username = QStringLiteral("wang.wu");
  s.name = QStringLiteral("王五");
  s.dept = QStringLiteral("财务部");
  s.cookie = QStringLiteral("tsid=abc");
  s.at = DateTime::of(2025, 3, 1, 9);
  return s;
}

// The store's data file as JSON, or an empty object when it cannot be opened yet, so a polled
// check on one of its keys just keeps failing until the write lands.
QJsonObject dataFile(const AppStore& store) {
  QFile f(*store.dataFile);
  if (!f.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

class TstAccount : public QObject {
  Q_OBJECT

private slots:
  void init();
  void trialHeader();
  void signedInHeader();
  void darkRow();
  void copyAccount();
  void folders();
  void checkUpdates();
  void backup();
  void failedBackup();
  void signOut();
  void avatarFromTheServiceOnly_data();
  void avatarFromTheServiceOnly();
  void avatarFromTheLocalService();
  void signOutCancelled_data();
  void signOutCancelled();
  void hoverFollowsTheWheel();
  void looks_data();
  void looks();

private:
  std::unique_ptr<QTemporaryDir> dir_;
};

// Runs before each test: both variables point into a fresh temporary folder, so paths derived from
// them never reach the real profile; replacing dir_ removes the previous test's folder.
void TstAccount::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  qputenv("APPDATA", dir_->filePath("appdata").toUtf8());
  qputenv("USERPROFILE", dir_->filePath("home").toUtf8());
}

void TstAccount::trialHeader() {
  ScreenFixture f;
  // A demo store with no session: the header shows the trial name, the demo tag and the demo book
  // as the organisation.
  f.store().demo = true;
  f.show(new AccountPage(f.store()));
  QCOMPARE(f.find<TextLine>("account.name")->text(), u"本地体验"_qs);
  QCOMPARE(f.find<TextLine>("account.handle")->text(), u"@guest · 演示账套"_qs);
  QVERIFY(f.find<Tag>("account.demoTag")->isVisible());
  QCOMPARE(f.find<AccountRowWidget>("account.org")->value().value_or(QString()), u"演示账套"_qs);
}

void TstAccount::signedInHeader() {
  ScreenFixture f;
  f.store().session = login();
  // With the department cleared, the handle still keeps its separator and ends in " · ".
  f.store().session->dept.clear();
  f.show(new AccountPage(f.store()));
  QCOMPARE(f.find<TextLine>("account.name")->text(), u"王五"_qs);
  QCOMPARE(f.find<TextLine>("account.handle")->text(), u"@wang.wu · "_qs);
  QVERIFY(!f.find<Tag>("account.demoTag")->isVisible());
  QCOMPARE(f.find<AccountRowWidget>("account.showBook")->value().value_or(QString()), u"企业账"_qs);
}

void TstAccount::darkRow() {
  ScreenFixture f;
  // Booted so there is a data file for the delayed write to update.
  f.store().boot();
  auto* page = f.show(new AccountPage(f.store()));
  f.click("account.toggleDark");
  QVERIFY(f.store().dark);
  QVERIFY(Skin::cur().dark);
  QCOMPARE(page->darkSwitch()->position(), 1.0);
  // Through the store's delayed write.
  QVERIFY(f.store().saveTimer.isActive());
  // Polled, because the write happens only when the save timer fires.
  QTRY_VERIFY_WITH_TIMEOUT(dataFile(f.store()).value("dark").toBool(), kWaitMs);
}

void TstAccount::copyAccount() {
  ScreenFixture f;
  f.store().session = login();
  f.show(new AccountPage(f.store()));
  // The account name goes to the system clipboard and a toast confirms it; the name row answers
  // with a toast saying where the name comes from.
  f.click("account.copyAccount");
  QCOMPARE(QGuiApplication::clipboard()->text(), u"wang.wu"_qs);
  QVERIFY(toastMessages(f.window()).contains(u"账号已复制"_qs));
  f.click("account.showName");
  QVERIFY(toastMessages(f.window()).contains(u"名称同步自 Tessary OA"_qs));
}

void TstAccount::folders() {
  TestServices services;
  ScreenFixture f;
  // With recording services, each folder row asks the fake desktop to open its folder, logged as
  // "folder <path>"; the folders must also exist afterwards.
  f.show(new AccountPage(f.store(), services.services()));
  f.click("account.openDataDir");
  f.click("account.openExportDir");
  const QString exports = Exporter::exportDir(f.store());
  QCOMPARE(services.desktop.calls,
           (QStringList{u"folder "_qs + f.store().dataDir(), u"folder "_qs + exports}));
  QVERIFY(QFileInfo(f.store().dataDir()).isDir());
  QVERIFY(QFileInfo(exports).isDir());
}

// The row starts the release check it was given, with the page as its context; without one it
// does nothing.
void TstAccount::checkUpdates() {
  {
    ScreenFixture f;
    f.show(new AccountPage(f.store()));
    f.click("account.checkUpdates");
    // Runs pending events so an empty toast list means nothing happened, not that it had not
    // happened yet.
    f.settle();
    QVERIFY(toastMessages(f.window()).isEmpty());
  }
  TestServices services;
  ScreenFixture f;
  auto* page = f.show(new AccountPage(f.store(), services.services()));
  f.click("account.checkUpdates");
  // Exactly one check, with the page itself as its context.
  QCOMPARE(services.updateChecks, (QList<QWidget*>{page}));
}

void TstAccount::backup() {
  ScreenFixture f;
  f.store().boot();
  f.show(new AccountPage(f.store()));
  // A freshly booted store has no backups.
  QCOMPARE(f.find<AccountRowWidget>("account.backup")->value().value_or(QString()), u"0 份历史"_qs);
  f.click("account.backup");
  // The backup finishes later, so the row's count is polled.
  QTRY_COMPARE_WITH_TIMEOUT(f.find<AccountRowWidget>("account.backup")->value().value_or(QString()),
                            u"1 份历史"_qs, kWaitMs);
  // The toast names the file of the first listed backup.
  const QString made = QFileInfo(f.store().backups().first()).fileName();
  QTRY_VERIFY(toastMessages(f.window()).contains(u"已备份 · "_qs + made));
}

void TstAccount::failedBackup() {
  ScreenFixture f; // never booted: there is no data file to back up
  f.show(new AccountPage(f.store()));
  f.click("account.backup");
  // Error toasts only; the count is polled since the failure is reported later.
  QTRY_COMPARE_WITH_TIMEOUT(toastMessages(f.window(), true).size(), 1, kWaitMs);
  QVERIFY(toastMessages(f.window(), true).first().startsWith(u"备份失败"_qs));
  // A failed backup leaves the count unchanged.
  QCOMPARE(f.find<AccountRowWidget>("account.backup")->value().value_or(QString()), u"0 份历史"_qs);
}

void TstAccount::signOut() {
  ScreenFixture f;
  f.store().boot();
  f.store().session = login();
  // Session and skip flag are written at once, so the file holds a session object before signing
  // out.
  f.store().skipLogin = true;
  QVERIFY(f.store().write().result().ok());
  QVERIFY(dataFile(f.store()).value("session").isObject());
  f.show(new AccountPage(f.store()));
  f.click("account.logout");
  // The question appears before anything is signed out; its look is saved as "account-logout".
  QVERIFY(f.find<LogoutQuestion>("logoutDialog"));
  f.grab(QStringLiteral("account-logout"));
  f.click("logoutDialog.confirm");
  QTRY_VERIFY_WITH_TIMEOUT(!f.store().session.has_value(), kWaitMs);
  QVERIFY(!f.store().skipLogin);
  // Written again right away, not only by the delayed write.
  f.store().saveTimer.stop();
  // The session is kept as an explicit JSON null, so the key must still be present, unlike a
  // missing key or an unread file.
  QTRY_VERIFY_WITH_TIMEOUT(dataFile(f.store()).value("session").isNull(), kWaitMs);
  QVERIFY(dataFile(f.store()).contains("session"));
}

// The account page and the sidebar's user row load the picture only from the account service's
// origin ("{A}", a local server), never from another one ("{B}"), redirects included.
void TstAccount::avatarFromTheServiceOnly_data() {
  // "{A}" and "{B}" stand for the origins of two local picture servers, filled in when the row
  // runs; "shows" says whether the picture must appear.
  QTest::addColumn<QString>("service");
  QTest::addColumn<QString>("avatar");
  QTest::addColumn<bool>("shows");
  QTest::newRow("on the service") << "{A}"
                                  << "{A}/a.png" << true;
  QTest::newRow("redirected away") << "{A}"
                                   << "{A}/hop" << false;
  QTest::newRow("another origin") << "{A}"
                                  << "{B}/a.png" << false;
  // The service itself is an outside address, so even a picture on A counts as foreign.
  QTest::newRow("service address refused") << "http://oa.example.com"
                                           << "{A}/a.png" << false;
}

void TstAccount::avatarFromTheServiceOnly() {
  QFETCH(QString, service);
  QFETCH(QString, avatar);
  QFETCH(bool, shows);
  // Both servers give the same green picture, so a picture from B would look like success; B's
  // request count is what proves it was never asked.
  PictureServer a, b;
  QImage green(8, 8, QImage::Format_ARGB32);
  green.fill(Qt::green);
  QBuffer buf(&a.body);
  buf.open(QIODevice::WriteOnly);
  green.save(&buf, "PNG");
  b.body = a.body;
  // A answers "/hop" with a redirect to B's picture.
  a.redirects.insert(u"/hop"_qs, b.url(u"/a.png"_qs));
  const auto fill = [&](QString t) {
    return t.replace("{A}", a.origin()).replace("{B}", b.origin());
  };
  const OaConfig account{fill(service), QString()};
  // Cleared so a picture loaded in an earlier row cannot satisfy this one.
  ImageLoader::shared().clearCache();

  ScreenFixture f;
  f.store().session = login();
  f.store().session->avatarUrl = fill(avatar);
  f.show(new AccountPage(f.store(), {.account = account}));
  // A sidebar row with an empty callback and the same account settings, checked alongside the
  // page's avatar.
  UserRow row([] {}, account);
  row.setUser(u"王五"_qs, u"财务部"_qs, fill(avatar));
  const QList<PersonAvatar*> faces{f.find<PersonAvatar>("account.avatar"),
                                   row.findChild<PersonAvatar*>()};
  for (PersonAvatar* face : faces) {
    QVERIFY(face);
  }
  if (shows) {
    for (PersonAvatar* face : faces) {
      QTRY_VERIFY(face->showsPicture());
    }
  } else {
    // Whatever was asked has been answered, and the face stays.
    QTest::qWait(300);
    for (PersonAvatar* face : faces) {
      QVERIFY(!face->showsPicture());
    }
  }
  // In every row B is never contacted: no redirect to it is followed and no address on it is
  // requested.
  QCOMPARE(b.requests, 0);
}

// The local service speaks TLS with its own authority: the pictures trust it as the sign-in
// does, on the page and in the sidebar.
void TstAccount::avatarFromTheLocalService() {
  // ok() checks the service started; the picture address uses the first user's id.
  dev::LocalOaService oa;
  QVERIFY(oa.ok());
  oa.addDemoUser();
  ImageLoader::shared().clearCache();
  const QString avatar =
      oa.server().origin() + QStringLiteral("/api/avatar/%1?v=1").arg(oa.server().users()[0].id);
  ScreenFixture f;
  f.store().session = login();
  f.store().session->avatarUrl = avatar;
  f.show(new AccountPage(f.store(), {.account = oa.config()}));
  UserRow row([] {}, oa.config());
  row.setUser(u"王五"_qs, u"财务部"_qs, avatar);
  for (PersonAvatar* face :
       {f.find<PersonAvatar>("account.avatar"), row.findChild<PersonAvatar*>()}) {
    QVERIFY(face);
    QTRY_VERIFY_WITH_TIMEOUT(face->showsPicture(), kWaitMs);
  }
}

// Two ways to dismiss the question without signing out: the cancel button, or a tap on the layer
// beside it.
void TstAccount::signOutCancelled_data() {
  QTest::addColumn<bool>("barrier");
  QTest::newRow("cancel") << false;
  QTest::newRow("tap beside") << true;
}

void TstAccount::signOutCancelled() {
  QFETCH(bool, barrier);
  ScreenFixture f;
  f.store().session = login();
  f.show(new AccountPage(f.store()));
  f.click("account.logout");
  if (barrier) {
    // The click lands at 5,5 in the layer's own coordinates, outside the dialog.
    auto* layer = f.window()->findChild<DialogLayer*>();
    QVERIFY(layer);
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
  } else {
    f.click("logoutDialog.cancel");
  }
  // Runs deferred deletions, so the closed question must be gone while the session stays.
  f.settle();
  QVERIFY(f.window()->findChildren<LogoutQuestion*>().isEmpty());
  QVERIFY(f.store().session.has_value());
}

// A wheel scrolls the rows under a pointer that stands still: the hover goes with the pointer,
// not with the row that was under it before.
void TstAccount::hoverFollowsTheWheel() {
  ScreenFixture f;
  f.store().session = login();
  f.show(new AccountPage(f.store()));
  // A smaller window so the rows overflow and the list can scroll, checked by a scroll bar maximum
  // above zero.
  f.window()->resize(1160, 720);
  f.settle();
  auto* scroll = f.find<QScrollArea>("account.scroll");
  QVERIFY(scroll && scroll->verticalScrollBar()->maximum() > 0);
  // Walks up from the deepest widget under the point to the row containing it, or null.
  const auto rowAt = [&f](const QPoint& at) -> AccountRowWidget* {
    for (QWidget* w = f.window()->childAt(at); w; w = w->parentWidget())
      if (auto* row = qobject_cast<AccountRowWidget*>(w))
        return row;
    return nullptr;
  };
  // The pointer on a row in the lower half of the view.
  const QPoint viewTop = scroll->viewport()->mapTo(f.window(), QPoint(0, 0));
  AccountRowWidget* before = nullptr;
  QPoint at;
  // The first visible row whose centre lies in the lower half of the view and at least 40 px above
  // its bottom; with the view at y 100 and 600 tall, centres from 401 to 659 qualify, so one notch
  // of scrolling brings another row under the pointer.
  for (auto* row : f.window()->findChildren<AccountRowWidget*>()) {
    const QPoint c = row->mapTo(f.window(), row->rect().center());
    if (row->isVisible() && c.y() > viewTop.y() + scroll->viewport()->height() / 2 &&
        c.y() < viewTop.y() + scroll->viewport()->height() - 40) {
      before = row;
      at = c;
      break;
    }
  }
  QVERIFY(before);
  // Moving the pointer there makes that row hover.
  QTest::mouseMove(f.window(), at);
  QTRY_VERIFY(before->hover());

  // The row takes no wheel: it reaches the scroll view, as it would from the window.
  QWidget* view = scroll->viewport();
  // One notch down (angle delta -120), at the same point mapped into the viewport, with no
  // buttons, modifiers or scroll phase.
  QWheelEvent wheel(QPointF(view->mapFrom(f.window(), at)), QPointF(f.window()->mapToGlobal(at)),
                    QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QCoreApplication::sendEvent(view, &wheel);
  f.settle();
  QVERIFY(scroll->verticalScrollBar()->value() > 0);
  // The list has moved and another row is now under the pointer; each row must hover just when it
  // is that row, and a failure names the row's label.
  AccountRowWidget* now = rowAt(at);
  QVERIFY(now != before);
  for (auto* row : f.window()->findChildren<AccountRowWidget*>())
    QVERIFY2(row->hover() == (row == now), qPrintable(row->label()));
}

void TstAccount::looks_data() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light") << false;
  QTest::newRow("dark") << true;
}

void TstAccount::looks() {
  QFETCH(bool, dark);
  ScreenFixture f;
  // The scheme is set before show(), since a change of scheme rebuilds a page; the grab is named
  // after the scheme and the layout must have no faults.
  f.setDark(dark);
  f.store().session = login();
  f.store().demo = true;
  f.show(new AccountPage(f.store()));
  f.settle();
  QVERIFY(
      !f.grab(dark ? QStringLiteral("account-dark") : QStringLiteral("account-light")).isNull());
  QVERIFY(f.looksWhole());
}

QTEST_MAIN(TstAccount)
#include "tst_account.moc"
