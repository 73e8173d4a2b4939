// What the frame shows around the page: the page shown for any index and its label, the key, the
// sidebar's subtitle, the tags and the user row.
#include "core/pages/frame_view.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"

#include <QtTest>

using namespace qj;

// Each slot checks one thing the frame shows (page choice, page key, header, user row or demo tag)
// through shownPage, pageLabel and frameView on a default AppStore.
class TstFrameView : public QObject {
  Q_OBJECT
private slots:
  // The company book has pages 0 through 7, and every index outside that range except -1 falls to
  // 7, the settings page. -1 is the account page in both books. The personal book ends at 4, so 5,
  // 7, int min and int max all fall to 4.
  void shown_data() {
    QTest::addColumn<bool>("personal");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("label");
    QTest::newRow("account") << false << -1 << -1 << "账户";
    QTest::newRow("company dashboard") << false << 0 << 0 << "工作台";
    QTest::newRow("company settings") << false << 7 << 7 << "设置";
    QTest::newRow("company past the list") << false << 8 << 7 << "设置";
    QTest::newRow("company 99") << false << 99 << 7 << "设置";
    QTest::newRow("company -5") << false << -5 << 7 << "设置";
    QTest::newRow("company -2") << false << -2 << 7 << "设置";
    QTest::newRow("personal account") << true << -1 << -1 << "账户";
    QTest::newRow("personal filing") << true << 3 << 3 << "申报";
    QTest::newRow("personal 5") << true << 5 << 4 << "设置";
    QTest::newRow("personal company settings") << true << 7 << 4 << "设置";
    QTest::newRow("personal int min") << true << std::numeric_limits<int>::min() << 4 << "设置";
    QTest::newRow("personal int max") << true << std::numeric_limits<int>::max() << 4 << "设置";
  }
  void shown() {
    QFETCH(bool, personal);
    QFETCH(int, page);
    QFETCH(int, shown);
    QFETCH(QString, label);
    const BookMode book = personal ? BookMode::personal : BookMode::company;
    // shownPage, pageLabel and frameView must agree on the same clamped page.
    QCOMPARE(shownPage(book, page), shown);
    QCOMPARE(pageLabel(book, page), label);
    AppStore store;
    store.mode = book;
    const FrameView v = frameView(store, page);
    QCOMPARE(v.page, shown);
    // accountPage follows the shown page matching kAccountPage, and dueCardPlace holds whenever
    // the shown page is not kHomePage.
    QCOMPARE(v.accountPage, shown == kAccountPage);
    QCOMPARE(v.dueCardPlace, shown != kHomePage);
  }

  void key_data() {
    QTest::addColumn<bool>("personal");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("key");
    // The key is mode, shown page and dark flag joined by "-". It uses the clamped page, so 42
    // becomes 7, and the account page gives a double dash as in "personal--1-true".
    QTest::newRow("vouchers light") << false << 1 << false << "company-1-false";
    QTest::newRow("account dark") << true << -1 << true << "personal--1-true";
    QTest::newRow("out of range") << false << 42 << false << "company-7-false";
  }
  void key() {
    QFETCH(bool, personal);
    QFETCH(int, page);
    QFETCH(bool, dark);
    QFETCH(QString, key);
    AppStore store;
    store.mode = personal ? BookMode::personal : BookMode::company;
    store.dark = dark;
    QCOMPARE(frameView(store, page).pageKey, key);
  }

  void header_data() {
    QTest::addColumn<bool>("personal");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<quint32>("tagColor");
    // The company subtitle is the short name, or another company name when the short name is
    // empty. The personal subtitle is a prefix followed by the person's name, so an empty name
    // leaves only the prefix. The tag text and colour depend only on the book.
    QTest::newRow("company") << false << "星河"
                             << ""
                             << "星河"
                             << "企业记账报税" << 0xFF4C8DE0u;
    QTest::newRow("company without short name") << false << ""
                                                << ""
                                                << "远帆科技"
                                                << "企业记账报税" << 0xFF4C8DE0u;
    QTest::newRow("personal") << true << "星河"
                              << "李雷"
                              << "个人账 · 李雷"
                              << "个人记账报税" << 0xFF7E6BD6u;
    QTest::newRow("personal without name") << true << ""
                                           << ""
                                           << "个人账 · "
                                           << "个人记账报税" << 0xFF7E6BD6u;
  }
  void header() {
    QFETCH(bool, personal);
    QFETCH(QString, shortName);
    QFETCH(QString, person);
    QFETCH(QString, subtitle);
    QFETCH(QString, tag);
    QFETCH(quint32, tagColor);
    AppStore store;
    store.mode = personal ? BookMode::personal : BookMode::company;
    store.company.shortName = shortName;
    store.person.name = person;
    const FrameView v = frameView(store, 1);
    QCOMPARE(v.subtitle, subtitle);
    QCOMPARE(v.bookTag, tag);
    QCOMPARE(v.bookTagColor, tagColor);
  }

  void user_data() {
    QTest::addColumn<bool>("login");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dept");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownOrg");
    // Signed out, the row shows fixed local-trial texts. Signed in, it shows the session's name
    // and its department, with a fixed organisation text when the department is empty.
    QTest::newRow("signed out") << false << ""
                                << ""
                                << "本地体验"
                                << "演示账套";
    QTest::newRow("with organisation") << true << "王芳"
                                       << "财务部"
                                       << "王芳"
                                       << "财务部";
    QTest::newRow("without organisation") << true << "王芳"
                                          << ""
                                          << "王芳"
                                          << "Tessary OA";
  }
  void user() {
    QFETCH(bool, login);
    QFETCH(QString, name);
    QFETCH(QString, dept);
    QFETCH(QString, shownName);
    QFETCH(QString, shownOrg);
    AppStore store;
    if (login) {
      // A session is set only for signed-in rows; otherwise store.session stays at its default.
      OaSession s;
      s.username = "wf";
      s.name = name;
      s.dept = dept;
      s.avatarUrl = "https://oa.example/a.png";
      store.session = s;
    }
    const FrameView v = frameView(store, 0);
    QCOMPARE(v.userName, shownName);
    QCOMPARE(v.userOrg, shownOrg);
    // The avatar URL passes through only when a session exists, and is empty otherwise.
    QCOMPARE(v.avatarUrl, login ? QString("https://oa.example/a.png") : QString());
  }

  void demoTag() {
    AppStore store;
    // The demo tag follows store.demo alone.
    QVERIFY(!frameView(store, 0).demoTag);
    store.demo = true;
    QVERIFY(frameView(store, 0).demoTag);
    store.mode = BookMode::personal;
    QVERIFY(frameView(store, 0).demoTag); // in both books
  }
};

// Unlike the filing test, this one uses QTEST_MAIN, so it creates the application object that the
// test type selects.
QTEST_MAIN(TstFrameView)
#include "tst_frame_view.moc"
