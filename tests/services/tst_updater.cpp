// The release check and the self-update run against the local update site over TLS, with a
// throw-away authority trusted through QJ_UPDATE_CA_FILE (QJ_TEST_UPDATE_SITE), with the
// process starts recorded.

#include "core/store/reading/read_books.h"
#include "core/store/store.h"
#include "platform/handover.h"
#include "services/updater/release.h"
#include "services/updater/release_check.h"
#include "services/updater/update_run.h"
#include "services/updater/update_site.h"
#include "services/updater/updater_io.h"
#include "support/dev_program.h"
#include "support/fakes.h"
#include "support/records.h"
#include "tools/oa_dev/test_ca.h"
#include "tools/update_dev/local_update_site.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace qj;

namespace {

// Nineteen bytes repeated 5000 times, so the installer is 95,000 bytes: enough to take several
// reads, and small enough that progress shows about 0.1 MB.
const QByteArray kInstaller = QByteArray("MZ installer bytes ").repeated(5000);
// Lower-case hex SHA-256 of kInstaller, 64 characters long. The tests pass it as given,
// upper-cased, or cut short to see which forms the verifier accepts.
const QString kDigest =
    QString::fromLatin1(QCryptographicHash::hash(kInstaller, QCryptographicHash::Sha256).toHex());

} // namespace

// Each test starts its own local update site and its own store. The shared state is the temporary
// directory, the trusted authority and the recorded process starts.
class TstUpdater : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;
  // Records detached process starts instead of running them. init() empties it so each test sees
  // only its own starts.
  FakeProcessRunner runner_;
  // The real hand-over. handOver() uses its scriptName() to find the script written beside the
  // installer.
  ShellHandOver handOver_;

  // Bundles the hand-over and the recording runner in the form UpdateRun takes.
  HandOverTools tools() { return {handOver_, runner_}; }
  // Empty until initTestCase() makes the authority. open() dereferences it, so no site can be
  // opened before that.
  std::optional<dev::TestPki> pki_;
  // Path of the authority's PEM. Configs and downloads pass it as their CA file; leaving it out
  // makes the authority unknown.
  QString caFile_;

  // The site over TLS, with the certificate of the authority that QJ_UPDATE_CA_FILE names.
  bool open(dev::LocalUpdateSite& site) {
    // The certificate must be set before listen(), so the site answers TLS from its first
    // connection.
    site.serveTls(pki_->certPem, pki_->keyPem);
    return site.listen();
  }

private slots:
  // Points TMPDIR and APPDATA into the temporary directory for this process and what it starts.
  // The installer's qingjian-update folder then lives under tmp_, which endedDownloadLeavesNoPart
  // relies on.
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("TMPDIR", tmp_.path().toUtf8());
    qputenv("APPDATA", tmp_.filePath("appdata").toUtf8());
    pki_ = dev::makeTestPki(QStringLiteral("Update test CA"));
    QVERIFY(pki_);
    caFile_ = tmp_.filePath("update-ca.pem");
    QVERIFY(dev::writePem(caFile_, pki_->caPem));
  }
  // stalledDownload and endedDownloadLeavesNoPart lower the stall limit. Restoring kStallMs here
  // keeps a later test from failing after a short pause.
  void init() {
    runner_.detached.clear();
    InstallerDownload::stallMs = InstallerDownload::kStallMs;
  }

  // Only the first three numbers count. Build and pre-release suffixes never make the same core
  // newer, and missing numbers still compare ("2" beats "1.99.99").
  void newer_data() {
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("newer");
    QTest::newRow("patch") << "1.3.14"
                           << "1.3.13" << true;
    QTest::newRow("build part") << "1.3.13+20"
                                << "1.3.13" << false;
    QTest::newRow("pre-release") << "1.3.13-beta"
                                 << "1.3.13" << false;
    QTest::newRow("two numbers") << "1.4"
                                 << "1.3.13" << true;
    QTest::newRow("one number") << "2"
                                << "1.99.99" << true;
    QTest::newRow("fourth number ignored") << "1.3.13.1"
                                           << "1.3.13" << false;
    QTest::newRow("older") << "1.3.12"
                           << "1.3.13" << false;
    QTest::newRow("from 0.0.1") << "1.0.0"
                                << "0.0.1" << true;
    QTest::newRow("piece not a number") << "1.x.5"
                                        << "1.0.4" << true;
  }
  // isNewer(candidate, current) must give the row's answer, including the row with a piece that is
  // not a number.
  void newer() {
    QFETCH(QString, candidate);
    QFETCH(QString, current);
    QFETCH(bool, newer);
    QCOMPARE(isNewer(candidate, current), newer);
  }

  // The "full" row shows the cleaning: the version is trimmed, the spaces inside the digest are
  // dropped, and 31457280.7 becomes 31457280. A size that is text, negative or too large for
  // qint64 counts as 0, but a wrong type for version or setup rejects the whole manifest.
  void manifest_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("version");
    QTest::addColumn<qint64>("size");
    QTest::newRow("full") << QByteArray(
                                 "{\"version\": \" 1.4.0 \", \"setup\": \" http://x/s.exe \","
                                 " \"setupSha256\": \"AB cd\", \"setupSize\": 31457280.7,"
                                 " \"url\": \"https://x/r\", \"notes\": \"新\"}")
                          << true << "1.4.0" << qint64(31457280);
    QTest::newRow("only version") << QByteArray("{\"version\": \"1.4.0-rc.1+7\"}") << true
                                  << "1.4.0-rc.1+7" << qint64(0);
    QTest::newRow("size text counts 0")
        << QByteArray("{\"version\": \"2\", \"setupSize\": \"30\"}") << true << "2" << qint64(0);
    QTest::newRow("size negative counts 0")
        << QByteArray("{\"version\": \"2\", \"setupSize\": -5}") << true << "2" << qint64(0);
    QTest::newRow("size huge counts 0")
        << QByteArray("{\"version\": \"2\", \"setupSize\": 1e300}") << true << "2" << qint64(0);
    QTest::newRow("version number") << QByteArray("{\"version\": 2}") << false << "" << qint64(0);
    QTest::newRow("setup number") << QByteArray("{\"version\": \"2\", \"setup\": 5}") << false << ""
                                  << qint64(0);
    QTest::newRow("no version") << QByteArray("{\"setup\": \"x\"}") << false << "" << qint64(0);
    // Backslashes and dots in the version are rejected. The installer's file name is built from
    // the version, as run() shows.
    QTest::newRow("version with a path")
        << QByteArray("{\"version\": \"1.4..\\\\..\\\\x\"}") << false << "" << qint64(0);
    QTest::newRow("version with quotes")
        << QByteArray("{\"version\": \"1.4'\\\"\"}") << false << "" << qint64(0);
    QTest::newRow("array") << QByteArray("[]") << false << "" << qint64(0);
    QTest::newRow("not UTF-8") << QByteArray("{\"version\": \"1.4\", \"notes\": \"\xff\"}") << false
                               << "" << qint64(0);
    // The notes field alone is kManifestMaxBytes long, so the whole body goes past the limit by
    // the rest of the object.
    QTest::newRow("too large") << "{\"version\": \"1.4\", \"notes\": \"" +
                                      QByteArray(kManifestMaxBytes, 'a') + "\"}"
                               << false << "" << qint64(0);
  }
  // Rows with ok false expect no value; their version and size columns are not read.
  void manifest() {
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QString, version);
    QFETCH(qint64, size);
    const std::optional<Release> r = readManifest(body);
    QCOMPARE(r.has_value(), ok);
    if (r) {
      QCOMPARE(r->version, version);
      QCOMPARE(r->setupSize, size);
    }
    // Only "full" carries setup and digest, and its ok is true, so r is set here.
    if (QByteArray(QTest::currentDataTag()) == "full") {
      QCOMPARE(r->setup, QStringLiteral("http://x/s.exe"));
      QCOMPARE(r->setupSha256, QStringLiteral("ABcd"));
    }
  }

  // 1572864 bytes is 1.5 × 1048576 and 3145728 is 3.0 MB. A total of -1 means the length is
  // unknown, so only the received amount is shown.
  void progressText() {
    QCOMPARE(UpdateRun::progressText(1572864, -1), QStringLiteral("正在下载 1.5 MB"));
    QCOMPARE(UpdateRun::progressText(1572864, 3145728), QStringLiteral("正在下载 1.5 / 3.0 MB"));
  }

  // verify() recomputes the hash and compares it without regard to case. An empty, shortened or
  // different digest fails, and so does a missing file.
  void verifyDigest() {
    const QString file = tmp_.filePath("v.bin");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kInstaller);
    f.close();
    QCOMPARE(UpdaterIo::sha256(file), kDigest);
    QVERIFY(UpdaterIo::verify(file, kDigest));
    QVERIFY(UpdaterIo::verify(file, kDigest.toUpper()));
    QVERIFY(!UpdaterIo::verify(file, QString()));
    QVERIFY(!UpdaterIo::verify(file, kDigest.left(63)));
    QVERIFY(!UpdaterIo::verify(file, QString(64, QLatin1Char('0'))));
    QVERIFY(!UpdaterIo::verify(tmp_.filePath("missing"), kDigest));
  }

  // The check as the dialogs see it: a manifest, or none for anything unusable.
  void latestRelease() {
    dev::LocalUpdateSite site;
    QVERIFY(open(site));
    // The config is the site address, the CA file and an optional third field left empty here.
    UpdateConfig config{site.address(), caFile_, std::nullopt};
    site.putManifest("{\"version\": \"1.4.0\", \"notes\": \"修复\"}");
    const std::optional<Release> offer = fetch(config);
    QVERIFY(offer);
    QCOMPARE(offer->version, QStringLiteral("1.4.0"));
    // An HTTP 500 reply yields no offer.
    site.put(QStringLiteral("/version.json"), {"{}", 500});
    QVERIFY(!fetch(config));
    site.putManifest("not json");
    QVERIFY(!fetch(config));
    QVERIFY(site.address().startsWith(u"https://"_qs));
    // A loopback port with no listener, so the connection is refused.
    config.site = QStringLiteral("http://127.0.0.1:1"); // nobody there
    QVERIFY(!fetch(config));
    // Plain http is refused for a host off the loopback, so no offer comes from it.
    config.site = QStringLiteral("http://updates.example.com"); // plain http off the loopback
    QVERIFY(!fetch(config));
  }

  // The expected phase and text for each download outcome. installerKept says whether the file
  // survives: a failed digest discards it, and a 404 never creates it.
  void run_data() {
    QTest::addColumn<QString>("digest");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("installerKept");
    // Phases are stored as ints so they fit a QTest data column.
    const int ready = int(UpdateRun::Phase::ready);
    const int error = int(UpdateRun::Phase::error);
    const QString mismatch =
        QStringLiteral("安装包校验失败（SHA-256 不一致），已丢弃。请稍后重试，或到官网手动下载。");
    QTest::newRow("digest matches")
        << kDigest << 200 << true << ready << "试运行：下载与校验通过，未执行安装。" << true;
    QTest::newRow("upper-case digest, no length") << kDigest.toUpper() << 200 << false << ready
                                                  << "试运行：下载与校验通过，未执行安装。" << true;
    QTest::newRow("wrong digest") << QString(64, QLatin1Char('a')) << 200 << true << error
                                  << mismatch << false;
    QTest::newRow("no digest") << QString() << 200 << true << error << mismatch << false;
    QTest::newRow("not found") << kDigest << 404 << true << error << "下载失败：HTTP 404" << false;
  }
  // The fourth field of the run's settings is true, which makes it a dry run. The two empty fields
  // are the program path and app directory that handOver() fills in.
  void run() {
    QFETCH(QString, digest);
    QFETCH(int, status);
    QFETCH(bool, withLength);
    QFETCH(int, phase);
    QFETCH(QString, text);
    QFETCH(bool, installerKept);
    dev::LocalUpdateSite site;
    QVERIFY(open(site));
    // withLength false leaves out Content-Length, so progress has no total.
    site.put(QStringLiteral("/setup.exe"), {kInstaller, status, withLength});
    AppStore store;
    UpdateRun run(store, {site.address() + "/setup.exe", digest, "1.4.0", true, {}, {}, caFile_},
                  tools());
    QStringList messages;
    // Keeps every message, so progress seen only in the middle of the download can be checked at
    // the end.
    connect(&run, &UpdateRun::changed, this, [&] { messages << run.message(); });
    run.start();
    // Ready and error are the only end states; waits up to 20 seconds for either.
    QTRY_VERIFY_WITH_TIMEOUT(
        run.phase() == UpdateRun::Phase::ready || run.phase() == UpdateRun::Phase::error, 20000);
    QCOMPARE(int(run.phase()), phase);
    // A failure's text is in error() and a success's in message().
    QCOMPARE(run.phase() == UpdateRun::Phase::error ? run.error() : run.message(), text);
    // The installer path depends on the version alone and is set even when the download fails.
    QCOMPARE(QFileInfo(run.installer()).fileName(),
             QStringLiteral("qingjian-tallyo-1.4.0-setup.exe"));
    QCOMPARE(QFileInfo(run.installer()).dir().dirName(), QStringLiteral("qingjian-update"));
    QCOMPARE(QFile::exists(run.installer()), installerKept);
    // With no total, the count-only form is used: 95,000 bytes / 1048576 ≈ 0.09, shown as 0.1 MB.
    if (status == 200 && !withLength) {
      QVERIFY(messages.contains(QStringLiteral("正在下载 0.1 MB")));
    }
    QVERIFY(runner_.detached.isEmpty()); // a dry run or a failure hands over to nothing
  }

  // The authority's switch is honoured on the loopback host alone.
  void caSwitch_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("127.0.0.1") << "https://127.0.0.1:8443/version.json" << true;
    QTest::newRow("localhost") << "https://localhost/setup.exe" << true;
    QTest::newRow("ipv6 loopback") << "https://[::1]:9/setup.exe" << true;
    QTest::newRow("the deployment's site") << updateSiteDefault() + "/version.json" << false;
    QTest::newRow("look-alike host") << "https://127.0.0.1.example.com/setup.exe" << false;
  }
  // updateCaFile returns the configured file for a trusted host, otherwise an empty string.
  void caSwitch() {
    QFETCH(QString, url);
    QFETCH(bool, trusted);
    QCOMPARE(updateCaFile({QString(), caFile_, std::nullopt}, QUrl(url)),
             trusted ? caFile_ : QString());
  }

  // Without the switch the throw-away authority is not trusted: no offer and no download.
  void unknownAuthority() {
    dev::LocalUpdateSite site;
    QVERIFY(open(site));
    site.putManifest("{\"version\": \"1.4.0\"}");
    site.put(QStringLiteral("/setup.exe"), {kInstaller});
    QVERIFY(!fetch({site.address(), QString(), std::nullopt}));
    AppStore store;
    // The settings omit the seventh field, the CA file.
    UpdateRun run(store, {site.address() + "/setup.exe", kDigest, "1.4.0", true, {}, {}}, tools());
    run.start();
    QTRY_COMPARE_WITH_TIMEOUT(run.phase(), UpdateRun::Phase::error, 20000);
    QVERIFY2(run.error().startsWith(QStringLiteral("下载失败：")), qPrintable(run.error()));
    QCOMPARE(site.requests(), 0); // the handshake failed before any request
  }

  // The site for trials starts as the README says and offers an update that downloads whole.
  void siteForTrials() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DevProgram program;
    // If the program fails to start, its error output becomes the failure message.
    QVERIFY2(program.start(QStringLiteral(QJ_UPDATE_DEV_SITE), {"--dir", dir.path(), "2.0.1"}),
             program.errors().constData());
    QVERIFY(program.value("QJ_UPDATE_SITE").startsWith(u"https://127.0.0.1:"_qs));
    QCOMPARE(program.value("QJ_UPDATER_DRYRUN"), u"1"_qs);
    const UpdateConfig config{program.value("QJ_UPDATE_SITE"), program.value("QJ_UPDATE_CA_FILE"),
                              std::nullopt};
    const std::optional<Release> offer = fetch(config);
    QVERIFY(offer);
    QCOMPARE(offer->version, u"2.0.1"_qs);
    AppStore store;
    UpdateRun run(store,
                  {offer->setup, offer->setupSha256, offer->version, true, {}, {}, config.caFile},
                  tools());
    run.start();
    QTRY_VERIFY_WITH_TIMEOUT(
        run.phase() == UpdateRun::Phase::ready || run.phase() == UpdateRun::Phase::error, 20000);
    QCOMPARE(run.message(), QStringLiteral("试运行：下载与校验通过，未执行安装。"));
  }

  // A download that stops sending ends in the error state, with its button.
  void stalledDownload() {
    dev::LocalUpdateSite site;
    QVERIFY(open(site));
    site.put(QStringLiteral("/setup.exe"), {kInstaller, 200, true, 1000});
    // 300 ms without data ends the download. The TLS handshake and the first 1000 bytes arrive
    // before the silence starts.
    InstallerDownload::stallMs = 300;
    AppStore store;
    UpdateRun run(store, {site.address() + "/setup.exe", kDigest, "1.4.0", true, {}, {}, caFile_},
                  tools());
    run.start();
    QTRY_COMPARE_WITH_TIMEOUT(run.phase(), UpdateRun::Phase::error, 10000);
    // The stall itself, after the first bytes came through the handshake.
    QVERIFY2(run.error().startsWith(QStringLiteral("下载失败：")) &&
                 run.error().endsWith(QStringLiteral("秒没有收到数据")),
             qPrintable(run.error()));
    // The bytes already written are removed together with the failure.
    QVERIFY(!QFile::exists(run.installer())); // nor the part that came
  }

  // A download that ends half-way leaves no partial installer behind; one refused before any
  // byte came leaves an earlier file of that name as it was.
  void endedDownloadLeavesNoPart_data() {
    // stall: the site stops sending. site gone: the site is destroyed. dropped: the download
    // object is destroyed. 404: the site refuses.
    QTest::addColumn<QString>("end"); // how the download ends
    QTest::addColumn<bool>("fileKept");
    QTest::newRow("stalls half-way") << "stall" << false;
    QTest::newRow("the site goes away half-way") << "site gone" << false;
    QTest::newRow("given up half-way") << "dropped" << false;
    QTest::newRow("refused before any byte") << "404" << true;
  }
  void endedDownloadLeavesNoPart() {
    QFETCH(QString, end);
    QFETCH(bool, fileKept);
    // 1.5 MB body; the site stops after half of it (786432 bytes) in every row but 404.
    const QByteArray body(1572864, 'x');
    constexpr qint64 kHalf = 786432;
    // Held by pointer so the "site gone" row can destroy the site in the middle of the transfer.
    auto site = std::make_unique<dev::LocalUpdateSite>();
    QVERIFY(open(*site));
    site->put(QStringLiteral("/setup.exe"),
              {body, end == "404" ? 404 : 200, true, end == "404" ? -1 : kHalf});
    if (end == "stall") {
      InstallerDownload::stallMs = 1000;
    }
    // qHash(end) gives each row its own file name, and the remove clears any file left by an
    // earlier run.
    const QString file = tmp_.filePath("qingjian-update/part-" + QString::number(qHash(end)));
    QFile::remove(file);
    // A file of that name, written before the download, must survive a refusal that delivered no
    // byte.
    if (end == "404") {
      QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
      QFile earlier(file);
      QVERIFY(earlier.open(QIODevice::WriteOnly));
      earlier.write("an earlier installer");
    }
    qint64 received = 0;
    // The outer optional is set once the download reports its end. The inner one holds the error
    // text and is empty on success.
    std::optional<std::optional<QString>> outcome;
    // The first callback reports bytes received (the total is ignored here); the second reports
    // the outcome.
    auto download = std::make_unique<InstallerDownload>(
        QUrl(site->address() + "/setup.exe"), file, [&](qint64 r, qint64) { received = r; },
        [&](std::optional<QString> error) { outcome = error; });
    download->caFile = caFile_;
    download->start();
    // Waits until exactly the half has been reported, so the file exists on disk before the site
    // or the download goes away.
    if (end == "site gone" || end == "dropped") {
      QTRY_COMPARE_WITH_TIMEOUT(received, kHalf, 20000);
      // Begun on disk; its last bytes may still wait in the file's buffer.
      QVERIFY(QFileInfo(file).size() > 0);
    }
    if (end == "site gone") {
      site.reset();
    } else if (end == "dropped") {
      // A destroyed download reports no outcome, so only the file check applies to it.
      download.reset();
    }
    // Rows that keep the download must end with a reported failure.
    if (download) {
      QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 20000);
      QVERIFY(outcome->has_value()); // a failure, with its reason
    }
    if (end == "stall") {
      QVERIFY(received > 0); // the file had been begun
    }
    QCOMPARE(QFile::exists(file), fileKept);
  }

  // The real hand-over: the script beside the installer, the state written, the script started
  // detached, then the exit.
  void handOver() {
    dev::LocalUpdateSite site;
    QVERIFY(open(site));
    site.put(QStringLiteral("/setup.exe"), {kInstaller});
    AppStore store;
    store.boot();
    UpdateRun run(store,
                  {site.address() + "/setup.exe", kDigest, "1.4.0", false,
                   tmp_.filePath("app/qingjian_tallyo"), tmp_.filePath("app"), caFile_},
                  tools());
    // Stands for an open editor: what it commits when asked reaches the file before the exit.
    QObject editor;
    // Answers the commit request with a voucher saved into the store. The file read later must
    // hold it, which proves the commit comes before the exit.
    connect(&store, &AppStore::commitRequested, &editor, [&store] {
      const Voucher typed = VoucherBuilder("2026-03-03").id("typed").line("1001", 100);
      (void)store.saveVoucher(std::make_shared<Voucher>(typed), false);
    });
    bool exited = false;
    // Replaces the exit so the test process survives and can inspect what was written.
    run.exitProcess = [&] { exited = true; };
    run.start();
    QTRY_VERIFY_WITH_TIMEOUT(exited || run.phase() == UpdateRun::Phase::error, 20000);
    QVERIFY2(exited, qPrintable(run.error()));
    // Reads the data file back: the only voucher in it is the one committed on request.
    const auto written = datafile::readDataFile(*store.dataFile).company.vouchers;
    QVERIFY(written && written->size() == 1 && written->first()->id == QStringLiteral("typed"));
    QCOMPARE(run.message(), QStringLiteral("即将关闭并安装，装完会自动打开新版本…"));
    // Exactly one detached start, whose arguments name the script in native separators.
    QCOMPARE(runner_.detached.size(), 1);
    const QString script = QFileInfo(run.installer()).dir().filePath(handOver_.scriptName());
    QVERIFY(QFile::exists(script));
    QVERIFY(runner_.detached[0].args.contains(QDir::toNativeSeparators(script)));
    QVERIFY(QFile::exists(store.dataFile.value_or(QString())));
  }

private:
  // Runs fetchLatestRelease and waits up to 15 seconds for its callback. A timeout returns
  // nullopt, the same as no offer. The local context ties the callback to this call.
  std::optional<Release> fetch(const UpdateConfig& config) {
    QObject context;
    bool done = false;
    std::optional<Release> got;
    fetchLatestRelease(config, &context, [&](std::optional<Release> r) {
      got = std::move(r);
      done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 15000)) {
      return std::nullopt;
    }
    return got;
  }
};

// QJ_TEST_UPDATE_SITE
QTEST_GUILESS_MAIN(TstUpdater)
#include "tst_updater.moc"
