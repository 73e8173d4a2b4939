// The stored login's cookie goes through the platform's data protection, never in clear.
#include "app/platform_wiring.h"
#include "core/books/session.h"
#include "platform/data_protect.h"
#include "tests/support/fakes.h"

#include <QTest>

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
    QCOMPARE(openCookie(p, QString::fromLatin1(kProtectedCookieMarker) + "AAAA"), QString());
    fake.works = false;
    QCOMPARE(sealCookie(p, QStringLiteral("sid=1")), QString()); // never falls back to clear
  }
};

QTEST_GUILESS_MAIN(TstPlatformWiring)
#include "tst_platform_wiring.moc"
