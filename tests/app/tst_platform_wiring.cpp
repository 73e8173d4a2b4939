// The stored login's cookie goes through the platform's data protection, never in clear, and
// a login whose cookie the platform cannot open again is not kept.
#include "app/platform_wiring.h"
#include "core/books/session.h"
#include "core/store/store.h"
#include "platform/data_protect.h"
#include "tests/support/fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include "platform/aes_gcm_protector.h"

#include <unistd.h>
#endif

using namespace qj;

class TstPlatformWiring : public QObject {
  Q_OBJECT
private slots:
  void cookieSealedByThePlatform() {
    FakeDataProtector fake;
    const CookieProtector p = cookieProtector(fake);
    const QString stored = sealCookie(p, QStringLiteral("sid=1"));
    QVERIFY(stored.startsWith(QLatin1String(kProtectedCookieMarker)));
    QVERIFY(!stored.contains(QLatin1String("sid=1")));
    QCOMPARE(unprotectCookie(fake, stored), QStringLiteral("sid=1")); // one text form for both
    QCOMPARE(openCookie(p, stored), QStringLiteral("sid=1"));
    QCOMPARE(openCookie(p, QStringLiteral("sid=clear")), QStringLiteral("sid=clear"));
    QVERIFY(!openCookie(p, QString::fromLatin1(kProtectedCookieMarker) + "AAAA"));
    fake.works = false;
    QCOMPARE(sealCookie(p, QStringLiteral("sid=1")), QString()); // never falls back to clear
  }

#ifndef Q_OS_WIN
  // A login sealed under the user's key does not survive the loss of that key: at the next
  // start there is no login (the user signs in again), the user is told why, and the next
  // write stores none. Whatever took the key's place is left alone by the reading.
  void loginWithoutItsKeyIsDropped_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("kept"); // the login survives
    QTest::newRow("key intact") << "intact" << true;
    QTest::newRow("key missing") << "missing" << false;
    QTest::newRow("key empty") << "empty" << false;
    QTest::newRow("key of the wrong length") << "short" << false;
    QTest::newRow("another key") << "another" << false;
    QTest::newRow("a folder in its place") << "folder" << false;
    QTest::newRow("dangling link") << "dangling" << false;
    QTest::newRow("link to /dev/zero") << "zero" << false;
  }
  void loginWithoutItsKeyIsDropped() {
    QFETCH(QString, damage);
    QFETCH(bool, kept);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    qputenv("APPDATA", QFile::encodeName(tmp.filePath("appdata")));
    const QString key = tmp.filePath("config/protect.key");
    QString dataFile;
    {
      AesGcmProtector protector(key);
      AppStore s;
      s.setCookieProtector(cookieProtector(protector));
      s.boot();
      dataFile = *s.dataFile;
      s.session = OaSession{"u", "", "", "sid=1", DateTime::of(2026, 1, 1), ""};
      QVERIFY(s.write().result().ok());
    }
    QVERIFY(QFileInfo(key).isFile());
    const QByteArray name = QFile::encodeName(key);
    if (damage != "intact") {
      QVERIFY(QFile::remove(key));
    }
    if (damage == "empty" || damage == "short" || damage == "another") {
      QFile f(key);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(damage == "empty" ? QByteArray() : QByteArray(damage == "short" ? 31 : 32, 'k'));
    } else if (damage == "folder") {
      QVERIFY(QDir().mkpath(key));
    } else if (damage == "dangling") {
      QCOMPARE(::symlink("gone.key", name.constData()), 0);
    } else if (damage == "zero") {
      QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
    }

    AesGcmProtector protector(key);
    AppStore s;
    s.setCookieProtector(cookieProtector(protector));
    s.boot();
    QCOMPARE(s.session.has_value(), kept);
    if (kept) {
      QCOMPARE(s.session->cookie, QStringLiteral("sid=1"));
      QVERIFY(s.bootNotices().isEmpty());
      return;
    }
    QCOMPARE(s.bootNotices().size(), 1);
    QCOMPARE(s.bootNotices()[0].title, QStringLiteral("请重新登录"));
    QVERIFY(s.write().result().ok());
    QFile f(dataFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(QJsonDocument::fromJson(f.readAll()).object().value("session").isNull());
  }
#endif
};

QTEST_GUILESS_MAIN(TstPlatformWiring)
#include "tst_platform_wiring.moc"
