// What the sign-in, registration and account screens compute: form checks, the code button,
// the picture code's image, and the account page's values and rows.

#include "core/pages/account_page_data.h"
#include "core/pages/login_form.h"
#include "core/pages/register_form.h"
#include "core/store/store.h"

#include <QtTest>

using namespace qj;

namespace {

QString orNone(const std::optional<QString>& s) { return s.value_or(QStringLiteral("<none>")); }

// Looks through every section in order and returns the first row with this name, or nullptr. The
// callers use the result without a check, so every name they pass must exist in the view.
const AccountRow* row(const AccountView& v, const QString& name) {
  for (const AccountSection& s : v.sections) {
    for (const AccountRow& r : s.rows) {
      if (r.name == name) {
        return &r;
      }
    }
  }
  return nullptr;
}

} // namespace

// Each `_data` slot fills a table, and QtTest runs the slot of the same name once for each row of
// that table.
class TstAccountForms : public QObject {
  Q_OBJECT

private slots:
  void loginChecks_data();
  void loginChecks();
  void phoneRule_data();
  void phoneRule();
  void registerChecks_data();
  void registerChecks();
  void smsChecks_data();
  void smsChecks();
  void smsButton_data();
  void smsButton();
  void captchaPicture_data();
  void captchaPicture();
  void toasts();
  void accountHeader_data();
  void accountHeader();
  void accountRows();
};

// The account is trimmed before it is checked and before it is sent: " chen " is sent as "chen".
// An account of only spaces counts as empty, and the trimmed text is still returned with the
// error. The password is only checked for being empty, so a password of three spaces passes.
void TstAccountForms::loginChecks_data() {
  QTest::addColumn<QString>("account");
  QTest::addColumn<QString>("password");
  QTest::addColumn<QString>("error");
  QTest::addColumn<QString>("sentAccount");
  QTest::newRow("both") << " chen "
                        << "pw"
                        << "<none>"
                        << "chen";
  QTest::newRow("account of spaces") << "   "
                                     << "pw"
                                     << "请输入账号和密码"
                                     << "";
  QTest::newRow("no password") << "chen"
                               << ""
                               << "请输入账号和密码"
                               << "chen";
  QTest::newRow("password of spaces is sent") << "chen"
                                              << "   "
                                              << "<none>"
                                              << "chen";
}

// The password is compared with the input as typed on every row, including error rows, so
// loginInput never trims it.
void TstAccountForms::loginChecks() {
  QFETCH(QString, account);
  QFETCH(QString, password);
  QFETCH(QString, error);
  QFETCH(QString, sentAccount);
  const LoginInput in = loginInput(account, password);
  QCOMPARE(orNone(in.error), error);
  QCOMPARE(in.account, sentAccount);
  QCOMPARE(in.password, password);
}

// The accepted form is exactly 11 ASCII digits starting with 1. A second digit of 3 or 9 passes
// and 2 fails. Spaces around the number are trimmed, but a space inside it fails. Full-width
// digits fail even though Unicode counts them as digits.
void TstAccountForms::phoneRule_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("ok");
  QTest::newRow("138") << "13812345678" << true;
  QTest::newRow("199") << "19912345678" << true;
  QTest::newRow("spaces around") << "  13812345678 " << true;
  QTest::newRow("second digit 2") << "12812345678" << false;
  QTest::newRow("12 digits") << "138123456789" << false;
  QTest::newRow("10 digits") << "1381234567" << false;
  QTest::newRow("inner space") << "138 12345678" << false;
  QTest::newRow("full-width digits") << "１３８１２３４５６７８" << false;
  QTest::newRow("empty") << "" << false;
}

void TstAccountForms::phoneRule() {
  QFETCH(QString, text);
  QFETCH(bool, ok);
  QCOMPARE(isPhoneNumber(text), ok);
}

// The checks run in the order name, phone, code, password, and only the first failure is reported.
// The code is checked by length after trimming: " 123456 " and "abcdef" pass, while 5 or 7
// characters fail. The password length counts characters as typed, so eight spaces pass and seven
// digits fail.
void TstAccountForms::registerChecks_data() {
  QTest::addColumn<QStringList>("fields"); // name, phone, code, password
  QTest::addColumn<QString>("error");
  QTest::newRow("ok") << QStringList{" 李四 ", "13812345678", " 123456 ", "12345678"} << "<none>";
  QTest::newRow("password of 8 spaces")
      << QStringList{"李四", "13812345678", "123456", "        "} << "<none>";
  QTest::newRow("first failure wins") << QStringList{"  ", "1", "1", "1"} << "请填写姓名 / 昵称";
  QTest::newRow("phone") << QStringList{"李四", "12812345678", "123456", "12345678"}
                         << "请输入正确的 11 位手机号";
  QTest::newRow("code of 5") << QStringList{"李四", "13812345678", "12345", "12345678"}
                             << "请填写 6 位短信验证码";
  QTest::newRow("code of 7") << QStringList{"李四", "13812345678", "1234567", "12345678"}
                             << "请填写 6 位短信验证码";
  QTest::newRow("letters pass the length check")
      << QStringList{"李四", "13812345678", "abcdef", "12345678"} << "<none>";
  QTest::newRow("password of 7") << QStringList{"李四", "13812345678", "123456", "1234567"}
                                 << "密码至少 8 位";
}

// The returned fields are checked only when there is no error. The name and code come back
// trimmed, and the password comes back untouched.
void TstAccountForms::registerChecks() {
  QFETCH(QStringList, fields);
  QFETCH(QString, error);
  const RegisterInput in = registerInput(fields[0], fields[1], fields[2], fields[3]);
  QCOMPARE(orNone(in.error), error);
  if (!in.error) {
    QCOMPARE(in.name, fields[0].trimmed());
    QCOMPARE(in.code, fields[2].trimmed());
    QCOMPARE(in.password, fields[3]); // as typed
  }
}

// The phone is checked before the picture code. With both wrong, as in "phone first", only the
// phone message appears. A picture code of only spaces counts as missing.
void TstAccountForms::smsChecks_data() {
  QTest::addColumn<QString>("phone");
  QTest::addColumn<QString>("captcha");
  QTest::addColumn<QString>("error");
  QTest::newRow("ok") << " 13812345678 "
                      << " ab12 "
                      << "<none>";
  QTest::newRow("phone first") << "123"
                               << ""
                               << "请输入正确的 11 位手机号";
  QTest::newRow("no picture code") << "13812345678"
                                   << "  "
                                   << "请先填写图形验证码";
}

// The fixed expected values fit because "ok" is the only row without an error. It shows that both
// its padded inputs come back trimmed.
void TstAccountForms::smsChecks() {
  QFETCH(QString, phone);
  QFETCH(QString, captcha);
  QFETCH(QString, error);
  const SmsInput in = smsInput(phone, captcha);
  QCOMPARE(orNone(in.error), error);
  if (!in.error) {
    QCOMPARE(in.phone, u"13812345678"_qs);
    QCOMPARE(in.captcha, u"ab12"_qs);
  }
}

// A positive countdown wins over the sending flag: 5 while sending shows "5s". At zero, the label
// is the sending text when a send is under way and the idle text otherwise.
void TstAccountForms::smsButton_data() {
  QTest::addColumn<int>("countdown");
  QTest::addColumn<bool>("sending");
  QTest::addColumn<QString>("label");
  QTest::newRow("idle") << 0 << false << "获取验证码";
  QTest::newRow("sending") << 0 << true << "发送中";
  QTest::newRow("60") << 60 << false << "60s";
  QTest::newRow("1") << 1 << false << "1s";
  QTest::newRow("count wins") << 5 << true << "5s";
}

void TstAccountForms::smsButton() {
  QFETCH(int, countdown);
  QFETCH(bool, sending);
  QFETCH(QString, label);
  QCOMPARE(smsButtonLabel(countdown, sending), label);
}

// The base64 text is taken after the last comma of the string, or as the whole string when there
// is no comma. Text that is not base64, including the URL-safe '-' and '_' characters, gives no
// bytes at all.
void TstAccountForms::captchaPicture_data() {
  QTest::addColumn<QString>("image");
  QTest::addColumn<QByteArray>("bytes"); // "<none>": does not decode
  QTest::newRow("data URL") << "data:image/png;base64,aGVsbG8=" << QByteArray("hello");
  QTest::newRow("after the last comma") << "a,b,aGk=" << QByteArray("hi");
  QTest::newRow("no comma") << "aGVsbG8=" << QByteArray("hello");
  QTest::newRow("empty") << "" << QByteArray();
  QTest::newRow("not base64") << "data:image/png;base64,@@@" << QByteArray("<none>");
  QTest::newRow("url-safe alphabet") << "_-_-" << QByteArray("<none>");
}

void TstAccountForms::captchaPicture() {
  QFETCH(QString, image);
  QFETCH(QByteArray, bytes);
  QCOMPARE(captchaImage(image).value_or("<none>"), bytes);
}

// The registration toast names the TID when one is given and falls back to a plain welcome for a
// null string. The backup toast keeps only the file name after the last separator, whether that
// separator is a backslash or a slash.
void TstAccountForms::toasts() {
  QCOMPARE(registeredToast(u"T1234567"_qs), u"注册成功，你的 TID 是 T1234567"_qs);
  QCOMPARE(registeredToast(QString()), u"注册成功，欢迎加入"_qs);
  OaSession s;
  s.name = QStringLiteral("王五");
  QCOMPARE(welcomeToast(s), u"欢迎回来，王五"_qs);
  QCOMPARE(backupToast(u"C:\\Users\\a\\AppData\\Roaming\\QingjianTallyo\\backups\\x.json"_qs),
           u"已备份 · x.json"_qs);
  QCOMPARE(backupToast(u"/home/a/.local/share/QingjianTallyo/backups/y.json"_qs),
           u"已备份 · y.json"_qs);
}

// With no session, the name is the trial label and the account is "guest". The organisation is
// then the demo label in demo mode and a fixed name otherwise. Signed in, the organisation is the
// session's dept even when it is empty, and demo mode no longer changes it. The handle is "@" +
// account + " · " + organisation, so an empty dept leaves "@wang · ".
void TstAccountForms::accountHeader_data() {
  QTest::addColumn<bool>("signedIn");
  QTest::addColumn<bool>("demo");
  QTest::addColumn<QString>("dept");
  QTest::addColumn<QStringList>("expected"); // name, account, org, handle
  QTest::newRow("trial, demo") << false << true << ""
                               << QStringList{"本地体验", "guest", "演示账套", "@guest · 演示账套"};
  QTest::newRow("trial") << false << false << ""
                         << QStringList{"本地体验", "guest", "Tessary OA", "@guest · Tessary OA"};
  QTest::newRow("signed in") << true << false << "财务部"
                             << QStringList{"王五", "wang", "财务部", "@wang · 财务部"};
  QTest::newRow("no organisation")
      << true << true << "" << QStringList{"王五", "wang", "", "@wang · "};
}

// A session is set only for signed-in rows. demoTag follows store.demo whether or not anyone is
// signed in, and an avatar URL appears only with a session. The "org" and "copyAccount" rows must
// repeat the header's organisation and account.
void TstAccountForms::accountHeader() {
  QFETCH(bool, signedIn);
  QFETCH(bool, demo);
  QFETCH(QString, dept);
  QFETCH(QStringList, expected);
  AppStore store;
  store.demo = demo;
  if (signedIn) {
    OaSession s;
    s.username = QStringLiteral("wang");
    s.name = QStringLiteral("王五");
    s.dept = dept;
    s.avatarUrl = QStringLiteral("https://oa.example.com/api/avatar/1?v=0");
    store.session = s;
  }
  // The second argument is the backup count that the backup row shows. accountRows passes 3 and
  // expects "3 份历史".
  const AccountView v = accountView(store, 0);
  QCOMPARE((QStringList{v.displayName, v.account, v.org, v.handle}), expected);
  QCOMPARE(v.demoTag, demo);
  QCOMPARE(v.avatarUrl.isEmpty(), !signedIn);
  QCOMPARE(row(v, u"org"_qs)->value.value_or(QString()), expected[2]);
  QCOMPARE(row(v, u"copyAccount"_qs)->value.value_or(QString()), expected[1]);
}

// Five sections are expected in a fixed order. The book row follows store.mode, the version row
// has no action, the dark row is a toggle and the logout row is marked as danger. Switching the
// mode and building the view again changes the book row, so each call reads the store afresh.
void TstAccountForms::accountRows() {
  AppStore store;
  store.mode = BookMode::personal;
  store.dark = true;
  const AccountView v = accountView(store, 3);
  QStringList titles;
  for (const AccountSection& s : v.sections) {
    titles << s.title;
  }
  QCOMPARE(titles, (QStringList{"账户", "外观", "数据", "关于", "登录"}));
  QCOMPARE(row(v, u"showBook"_qs)->value.value_or(QString()), u"个人账"_qs);
  QCOMPARE(row(v, u"backup"_qs)->value.value_or(QString()), u"3 份历史"_qs);
  QCOMPARE(row(v, u"version"_qs)->value.value_or(QString()), u"1.3.13"_qs);
  QCOMPARE(row(v, u"version"_qs)->action, AccountAction::none);
  QVERIFY(row(v, u"toggleDark"_qs)->toggle);
  QVERIFY(v.dark);
  QVERIFY(row(v, u"logout"_qs)->danger);
  store.mode = BookMode::company;
  QCOMPARE(row(accountView(store, 0), u"showBook"_qs)->value.value_or(QString()), u"企业账"_qs);
}

// Runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TstAccountForms)
#include "tst_account_forms.moc"
