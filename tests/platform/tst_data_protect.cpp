// Protection of the stored cookie with the user's own key file.

#include "platform/aes_gcm_protector.h"
#include "tests/support/fakes.h"

#include <QtTest>

#include <sys/stat.h>

using namespace qj;

class TstDataProtect : public QObject {
  Q_OBJECT

private slots:
  // XDG_CONFIG_HOME is pointed at config_ for the whole run, so every
  // AesGcmProtector::userKeyFile() key in these slots lands in a temporary folder. config_ is a
  // member, so that folder lives as long as the test object.
  void initTestCase() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
  }

  void keyFileInUserConfig() {
    QCOMPARE(AesGcmProtector::userKeyFile(), config_.filePath("QingjianTallyo/protect.key"));
    // A relative XDG_CONFIG_HOME must be ignored in favour of ~/.config under the home folder. The
    // variable is set back afterwards so later slots keep using config_.
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    QCOMPARE(AesGcmProtector::userKeyFile(),
             QDir::homePath() + "/.config/QingjianTallyo/protect.key");
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
  }

  void roundTripAndKeyFile_data() {
    QTest::addColumn<QByteArray>("clear");
    // Rows cover text, an empty value and 5000 bytes of 0xff, so sealing must not depend on
    // content or length.
    QTest::newRow("cookie") << QByteArray("JSESSIONID=9f2c; tessary_sid=abc==");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("binary, long") << QByteArray(5000, '\xff');
  }

  void roundTripAndKeyFile() {
    QFETCH(QByteArray, clear);
    const QString keyFile = AesGcmProtector::userKeyFile();
    AesGcmProtector p(keyFile);
    const QByteArray sealed = p.protect(clear);
    // Even empty input must give a non-empty sealed value, so an empty result can mean only
    // failure.
    QVERIFY(!sealed.isEmpty());
    QVERIFY(!sealed.contains("JSESSIONID"));
    QCOMPARE(p.protect(clear) == sealed, false); // a fresh nonce every time

    // Another instance (a later run) reads the same key from the file.
    AesGcmProtector later(keyFile);
    QCOMPARE(later.unprotect(sealed), std::optional<QByteArray>(clear));

    // The key file must be owner read/write only and exactly 32 bytes. Masking st_mode with 07777
    // drops the file-type bits so only permission bits are compared.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    QCOMPARE(qint64(st.st_size), qint64(32));
  }

  void damagedOrForeignReadsNothing() {
    AesGcmProtector mine(AesGcmProtector::userKeyFile());
    const QByteArray sealed = mine.protect("sid=1");

    QByteArray flipped = sealed;
    // Flips the lowest bit of the middle byte. Any changed bit, a value one byte short, raw
    // unsealed text or an empty value must all give nullopt, never altered text.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x01);
    QCOMPARE(mine.unprotect(flipped), std::nullopt);
    QCOMPARE(mine.unprotect(sealed.left(sealed.size() - 1)), std::nullopt);
    QCOMPARE(mine.unprotect("sid=1"), std::nullopt);
    QCOMPARE(mine.unprotect(QByteArray()), std::nullopt);

    // Another user's key: a value from their file does not open here.
    QTemporaryDir other;
    // The other instance makes its own key in a second temporary folder on first protect.
    AesGcmProtector theirs(other.filePath("QingjianTallyo/protect.key"));
    QCOMPARE(mine.unprotect(theirs.protect("sid=1")), std::nullopt);
  }

  // Without a key file nothing can be turned back, and none is made just for asking.
  void unprotectCreatesNoKey() {
    QTemporaryDir empty;
    const QString keyFile = empty.filePath("QingjianTallyo/protect.key");
    AesGcmProtector p(keyFile);
    // Forty 0x01 bytes stand for any sealed-looking input. With no key file there is nothing to
    // open it.
    QCOMPARE(p.unprotect(QByteArray(40, '\x01')), std::nullopt);
    QVERIFY(!QFileInfo::exists(keyFile));
  }

  // A key file that cannot be read is replaced, and said so, rather than failing every seal.
  void damagedKeyFileReplaced() {
    QTemporaryDir dir;
    const QString keyFile = dir.filePath("protect.key");
    QFile f(keyFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Five bytes are not a 32-byte key, so the file counts as unreadable.
    f.write("short");
    f.close();
    QStringList logged;
    AesGcmProtector p(keyFile);
    p.setLog([&](const QString& m) { logged << m; });
    QCOMPARE(p.unprotect(QByteArray(40, '\x01')), std::nullopt); // asking replaces nothing
    QVERIFY(logged.isEmpty());
    const QByteArray sealed = p.protect("sid=1");
    QVERIFY(!sealed.isEmpty());
    // The replacement happens and is logged only when sealing, once, with the key file's path.
    QCOMPARE(logged, QStringList{"protect: unreadable key file replaced: " + keyFile});
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    QCOMPARE(qint64(st.st_size), qint64(32));
    // A fresh instance reading the replaced file must open the value, so the new key really was
    // written.
    QCOMPARE(AesGcmProtector(keyFile).unprotect(sealed), std::optional<QByteArray>("sid=1"));
    // The damaged file is replaced in place: no backup or temporary file is left next to it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"protect.key"});
  }

  // Something else in the key's place (a folder) is moved aside whole and a key made; when no
  // key can be made at all, sealing says so once and gives nothing.
  void foldersInTheKeysPlace() {
    QTemporaryDir dir;
    const QString keyFile = dir.filePath("QingjianTallyo/protect.key");
    // mkpath on the key's own path puts a folder where the file should be.
    QVERIFY(QDir().mkpath(keyFile));
    QFile inside(QDir(keyFile).filePath("note.txt"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.write("kept");
    inside.close();
    QStringList logged;
    const auto logging = [&logged](const QString& m) { logged << m; };
    AesGcmProtector first(keyFile);
    first.setLog(logging);
    const QByteArray sealed = first.protect("sid=1");
    QVERIFY(!sealed.isEmpty());
    QCOMPARE(AesGcmProtector(keyFile).unprotect(sealed), std::optional<QByteArray>("sid=1"));
    QVERIFY(QFileInfo(keyFile).isFile());
    // The folder is renamed to protect.key.moved. plus a suffix, with its contents, note.txt
    // included, kept inside.
    const QStringList moved =
        QDir(dir.filePath("QingjianTallyo")).entryList({"protect.key.moved.*"}, QDir::Dirs);
    QCOMPARE(moved.size(), 1);
    QVERIFY(QFile::exists(dir.filePath("QingjianTallyo/" + moved.first() + "/note.txt")));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().startsWith("protect: unreadable key file replaced: " + keyFile +
                                       " (moved to " + keyFile + ".moved."),
             qPrintable(logged.first()));

    // The key's folder is a file: no key can be made.
    logged.clear();
    QFile blocker(dir.filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "blocked" is a plain file, so no folder and no key can be made beneath it.
    AesGcmProtector none(dir.filePath("blocked/protect.key"));
    none.setLog(logging);
    QVERIFY(none.protect("sid=1").isEmpty());
    // Two failed seals but one log line below: the failure is reported once per instance.
    QVERIFY(none.protect("sid=1").isEmpty());
    QCOMPARE(logged,
             QStringList{"protect: cannot seal with the key file " +
                         dir.filePath("blocked/protect.key") + ", the login is not stored"});
  }

  void cookieText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("cookie");
    // A stored value without the marker is taken as an older clear cookie and returned unchanged.
    QTest::newRow("clear cookie of an older file") << "sid=abc; a=b"
                                                   << "sid=abc; a=b";
    QTest::newRow("empty") << ""
                           << "";
    // After the marker, bad base64, base64 that is no sealed value, or non-Latin-1 text all give
    // an empty cookie, never the stored text.
    QTest::newRow("marker, broken base64") << "@qjdp1:%%%"
                                           << "";
    QTest::newRow("marker, not ours")
        << "@qjdp1:" + QString::fromLatin1(QByteArray("x").toBase64()) << "";
    QTest::newRow("marker, non-Latin-1") << "@qjdp1:青简"
                                         << "";
  }

  void cookieText() {
    QFETCH(QString, stored);
    QFETCH(QString, cookie);
    AesGcmProtector mine(AesGcmProtector::userKeyFile());
    QCOMPARE(unprotectCookie(mine, stored), cookie);
  }

  void cookieRoundTrip() {
    const QString cookie = QStringLiteral("tessary_sid=Zm9v; route=2");
    AesGcmProtector mine(AesGcmProtector::userKeyFile());
    const QString stored = protectCookie(mine, cookie);
    // A sealed cookie is stored as kProtectedCookieMarker followed by text that no longer shows
    // the cookie.
    QVERIFY(stored.startsWith(QLatin1String(kProtectedCookieMarker)));
    QVERIFY(!stored.contains(QLatin1String("tessary_sid")));
    QCOMPARE(unprotectCookie(mine, stored), cookie);
    // An empty cookie is stored as empty, with no marker.
    QCOMPARE(protectCookie(mine, QString()), QString());
  }

  void cookieThroughFake() {
    FakeDataProtector fake;
    QCOMPARE(unprotectCookie(fake, protectCookie(fake, "sid=1")), QStringLiteral("sid=1"));
    // The fake records each value handed to it for sealing: one call, with the clear cookie.
    QCOMPARE(fake.sealed, QList<QByteArray>{"sid=1"});
    fake.works = false;
    QCOMPARE(protectCookie(fake, "sid=1"), QString()); // never falls back to clear text
  }

private:
  // Holds the user config folder for every slot, see initTestCase.
  QTemporaryDir config_;
};

QTEST_MAIN(TstDataProtect)
#include "tst_data_protect.moc"
