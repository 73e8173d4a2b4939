// The Windows side, cross-built with MinGW-w64 and run under Wine (on an X server of its own, in
// a scratch prefix): the runner with the engine's Win32 stand-in, driven from outside by a probe
// that sends it hit tests; the "reg" autostart commands against Wine's registry; the data
// protection round trip. Skipped only when Wine cannot be found or does not run here.

#include "platform/win_commands.h"

#include <QtTest>

namespace {

constexpr int kPrefixTimeoutMs = 240000;
constexpr int kRunTimeoutMs = 90000;

struct Run {
  bool finished = false;
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// The probe's "key values" lines by key; a key seen twice keeps every line.
using Findings = QMultiMap<QString, QString>;

Findings findings(const QByteArray& out) {
  Findings f;
  for (const QByteArray& raw : out.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (!line.isEmpty()) {
      f.insert(line.section(' ', 0, 0), line.section(' ', 1));
    }
  }
  return f;
}

QMap<QString, QString> hits(const Findings& f) {
  QMap<QString, QString> out; // "dx,dy" -> "top child"
  for (const QString& v : f.values(QStringLiteral("hit"))) {
    out.insert(v.section(' ', 0, 0), v.section(' ', 1));
  }
  return out;
}

} // namespace

class TstWine : public QObject {
  Q_OBJECT

  QTemporaryDir scratch_;
  QString wine_;
  QString wineserver_;
  QDir winPrograms_;
  QProcess xvfb_;
  QProcessEnvironment env_;
  Findings at96_;
  Findings at144_;
  QMap<QString, Run> windowProbe_; // by case: each runs in a process of its own

  Run wine(const QStringList& args, int timeoutMs = kRunTimeoutMs) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(wine_, args);
    Run r;
    if (!p.waitForStarted()) {
      return r;
    }
    r.finished = p.waitForFinished(timeoutMs);
    if (!r.finished) {
      p.kill();
      p.waitForFinished();
    }
    r.exitCode = p.exitCode();
    // Windows programs end their text lines with CR LF.
    r.out = p.readAllStandardOutput().replace("\r\n", "\n");
    r.err = p.readAllStandardError().replace("\r\n", "\n");
    return r;
  }

  // A folder with the runner in it and, unless told otherwise, the module it looks for.
  QString programFolder(const QString& name, bool withModule) {
    const QString dir = scratch_.filePath(name);
    if (!QDir().mkpath(dir + "/data")) {
      return {};
    }
    QFile::copy(winPrograms_.filePath("qingjian_tallyo.exe"), dir + "/qingjian_tallyo.exe");
    if (withModule) {
      QFile module(dir + "/data/app.so");
      if (!module.open(QIODevice::WriteOnly)) {
        return {};
      }
    }
    return dir;
  }

  static QString windowsPath(const QString& unixPath) {
    return QStringLiteral("Z:") + QDir::toNativeSeparators(unixPath).replace('/', '\\');
  }

  Run probe(const QString& folder, const QStringList& points) {
    QStringList args{winPrograms_.filePath("runner_probe.exe"),
                     windowsPath(folder + "/qingjian_tallyo.exe"), QStringLiteral("C:\\")};
    return wine(args + points);
  }

  QStringList stubReport(const QString& folder) {
    QFile f(folder + "/engine_stub.txt");
    if (!f.open(QIODevice::ReadOnly)) {
      return {};
    }
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  bool setLogPixels(int dpi) {
    const Run r =
        wine({QStringLiteral("reg"), QStringLiteral("add"),
              QStringLiteral("HKCU\\Control Panel\\Desktop"), QStringLiteral("/v"),
              QStringLiteral("LogPixels"), QStringLiteral("/t"), QStringLiteral("REG_DWORD"),
              QStringLiteral("/d"), QString::number(dpi), QStringLiteral("/f")});
    return r.finished && r.exitCode == 0;
  }

  static QStringList points() {
    return {"30,30",  "-200,30", "-100,30", "-169,30", "-168,30", "30,39",   "30,40", "3,30",
            "3,3",    "5,100",   "6,100",   "-100,3",  "-3,3",    "-1,100",  "3,-3",  "-3,-3",
            "700,-1", "700,400", "30,59",   "30,60",   "-253,30", "-252,30", "8,100", "9,100"};
  }

private slots:
  void initTestCase() {
    QVERIFY(scratch_.isValid());
    for (const QString& name : {QStringLiteral("wine64"), QStringLiteral("wine")}) {
      if (wine_.isEmpty()) {
        wine_ = QStandardPaths::findExecutable(name);
      }
    }
    // Debian's wine64 package alone puts the loader outside PATH.
    if (wine_.isEmpty() && QFileInfo::exists("/usr/lib/wine/wine64")) {
      wine_ = QStringLiteral("/usr/lib/wine/wine64");
    }
    if (wine_.isEmpty()) {
      QSKIP("Wine is not installed (scripts/deps.sh installs wine64)");
    }
    const QString wineDir = QFileInfo(wine_).absolutePath();
    for (const QString& name : {QStringLiteral("wineserver64"), QStringLiteral("wineserver")}) {
      if (wineserver_.isEmpty()) {
        wineserver_ = QFileInfo::exists(wineDir + "/" + name)
                          ? wineDir + "/" + name
                          : QStandardPaths::findExecutable(name);
      }
    }

    winPrograms_ = QDir(QFileInfo(QStringLiteral(QJ_PROGRAM)).absolutePath() + "/win");
    for (const char* exe :
         {"qingjian_tallyo.exe", "runner_probe.exe", "window_probe.exe", "dpapi_probe.exe"}) {
      QVERIFY2(winPrograms_.exists(exe),
               qPrintable(winPrograms_.filePath(exe) +
                          " was not cross-built (x86_64-w64-mingw32-g++ and windres missing when "
                          "the build was configured?)"));
    }

    // An X server of our own: Wine opens real windows.
    xvfb_.start(QStringLiteral("Xvfb"),
                {"-displayfd", "1", "-screen", "0", "3840x2160x24", "-nolisten", "tcp"});
    QVERIFY2(xvfb_.waitForStarted(), "Xvfb does not start");
    QTRY_VERIFY_WITH_TIMEOUT(xvfb_.canReadLine(), 20000);
    const QString display = QString::fromLatin1(xvfb_.readLine()).trimmed();

    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("WINEPREFIX", scratch_.filePath("prefix"));
    env_.insert("WINEDEBUG", "-all");
    // No downloads of Mono or Gecko while the prefix is made.
    env_.insert("WINEDLLOVERRIDES", "mscoree,mshtml=");
    env_.insert("DISPLAY", ":" + display);
    env_.insert("LANG", "C.UTF-8");
    env_.remove("WAYLAND_DISPLAY");

    QElapsedTimer t;
    t.start();
    const Run boot = wine({"wineboot", "-i"}, kPrefixTimeoutMs);
    if (!boot.finished || boot.exitCode != 0) {
      QSKIP(qPrintable("Wine does not run here: " + QString::fromLocal8Bit(boot.err).left(400)));
    }
    qInfo("wine prefix made in %lld ms", t.elapsed());

    // One run of the runner at 100 % and one at 150 %, each driven through every point.
    t.restart();
    const QString folder = programFolder("at96", true);
    const Run r96 = probe(folder, points());
    QVERIFY2(r96.finished, r96.out.constData());
    at96_ = findings(r96.out);
    at96_.insert("report", stubReport(folder).join('|'));
    QVERIFY(setLogPixels(144));
    const Run r144 = probe(programFolder("at144", true), points());
    QVERIFY(setLogPixels(96));
    QVERIFY2(r144.finished, r144.out.constData());
    at144_ = findings(r144.out);
    qInfo("two runner runs in %lld ms", t.elapsed());
    for (const QString which : {"foreign", "lifetime", "content"}) {
      const Run r = wine({winPrograms_.filePath("window_probe.exe"), which});
      QVERIFY2(r.finished && r.exitCode == 0, qPrintable(which + ": " + r.out + r.err));
      windowProbe_.insert(which, r);
    }
  }

  void cleanupTestCase() {
    if (!wineserver_.isEmpty() && !env_.isEmpty()) {
      QProcess k;
      k.setProcessEnvironment(env_);
      k.start(wineserver_, {"-k"});
      k.waitForFinished(20000);
    }
    if (xvfb_.state() != QProcess::NotRunning) {
      xvfb_.terminate();
      xvfb_.waitForFinished(5000);
    }
  }

  void runnerWindow() {
    QCOMPARE(at96_.value("class"), QStringLiteral("VANTEL_RUNNER_WIN32_WINDOW"));
    // The application brings the window forward by finding it by that class.
    QCOMPARE(at96_.value("host-found"), QStringLiteral("1"));
    QCOMPARE(at96_.value("title"), QStringLiteral("青简账税"));
    QCOMPARE(at96_.value("work"), QStringLiteral("0 0 3840 2160"));
    // 1380 x 880 centred in the work area; the view fills it as the only child.
    QCOMPARE(at96_.value("rect"), QStringLiteral("1230 640 2610 1520"));
    QCOMPARE(at96_.value("client"), QStringLiteral("1380 880"));
    QCOMPARE(at96_.value("children"), QStringLiteral("1"));
    QCOMPARE(at96_.value("content"), QStringLiteral("1380 880"));
    // Popup, visible, clip children, thick frame, both boxes; no caption, no system menu.
    const quint32 style = at96_.value("style").toUInt(nullptr, 16);
    QCOMPARE(style & 0x92070000u, 0x92070000u);
    QCOMPARE(style & 0x00C80000u, 0u);
    QCOMPARE(at96_.value("visible"), QStringLiteral("1 iconic 0"));
    // Shown, it was drawn: the engine's first frame came.
    QVERIFY(!at96_.contains("window"));
  }

  void resources() {
    QCOMPARE(at96_.value("version"), QStringLiteral("1.3.13.18"));
    QCOMPARE(at96_.value("FileVersion"), QStringLiteral("1.3.13+18"));
    QCOMPARE(at96_.value("ProductVersion"), QStringLiteral("1.3.13+18"));
    QCOMPARE(at96_.value("ProductName"), QStringLiteral("青简账税"));
    QCOMPARE(at96_.value("FileDescription"), QStringLiteral("青简账税"));
    QCOMPARE(at96_.value("InternalName"), QStringLiteral("qingjian_tallyo"));
    QCOMPARE(at96_.value("OriginalFilename"), QStringLiteral("qingjian_tallyo.exe"));
    QCOMPARE(at96_.value("icons"), QStringLiteral("7"));
    QVERIFY(at96_.value("report").contains("class-icon 1"));
    for (const QString& m : at96_.values("manifest")) {
      QVERIFY2(m.endsWith(" 1"), qPrintable(m));
    }
    QCOMPARE(at96_.values("manifest").size(), 3);
  }

  void scaledAt150Percent() {
    QCOMPARE(at144_.value("rect"), QStringLiteral("885 420 2955 1740"));
    QCOMPARE(at144_.value("content"), QStringLiteral("2070 1320"));
  }

  void hitTests_data() {
    QTest::addColumn<bool>("at150");
    QTest::addColumn<QString>("point");
    QTest::addColumn<int>("code");
    enum { client = 1, caption = 2, left = 10, right = 11, top = 12, topRight = 14 };
    enum { bottomLeft = 16, bottomRight = 17, bottom = 15 };
    const QList<std::pair<const char*, int>> at100 = {
        {"30,30", caption},  {"-200,30", caption}, {"-100,30", client},  {"-169,30", caption},
        {"-168,30", client}, {"30,39", caption},   {"30,40", client},    {"3,30", caption},
        {"3,3", caption},    {"5,100", left},      {"6,100", client},    {"-100,3", top},
        {"-3,3", topRight},  {"-1,100", right},    {"3,-3", bottomLeft}, {"-3,-3", bottomRight},
        {"700,-1", bottom},  {"700,400", client}};
    for (const auto& [p, code] : at100) {
      QTest::addRow("100%% %s", p) << false << QString::fromLatin1(p) << code;
    }
    const QList<std::pair<const char*, int>> at150 = {
        {"30,59", caption}, {"30,60", client}, {"-253,30", caption},  {"-252,30", client},
        {"8,100", left},    {"9,100", client}, {"-3,-3", bottomRight}};
    for (const auto& [p, code] : at150) {
      QTest::addRow("150%% %s", p) << true << QString::fromLatin1(p) << code;
    }
  }
  void hitTests() {
    QFETCH(bool, at150);
    QFETCH(QString, point);
    QFETCH(int, code);
    const QMap<QString, QString> h = hits(at150 ? at144_ : at96_);
    QVERIFY2(h.contains(point), qPrintable(point));
    // The window answers, and the view inside it hands the test up to the window.
    QCOMPARE(h.value(point), QStringLiteral("%1 %1").arg(code));
  }

  void messagesReachTheEngineFirst() {
    QCOMPARE(at96_.value("ping"), QStringLiteral("51ab"));
    QVERIFY(at96_.value("report").contains("fonts reloaded"));
  }

  void maximisedFillsTheWorkArea() {
    const QStringList m = at96_.value("maximised").split(' ');
    QCOMPARE(m.value(0), QStringLiteral("1"));
    // client: left top right bottom in screen coordinates: the work area, to the pixel, so the
    // title bar stays on the screen and no unpainted ring is left around the view.
    QCOMPARE(m.mid(7, 4).join(' '), at96_.value("work"));
    // And the system's own hit test: no caption of ours.
    QCOMPARE(at96_.value("maximised-hit"), QStringLiteral("1"));
  }

  void argumentsArriveAsUtf8() {
    const QString report = at96_.value("report");
    // plain, "two words", U+1D11E U+96EA, and a text with an unpaired surrogate: empty.
    QVERIFY2(report.contains("arg 706c61696e|arg 74776f20776f726473|arg f09d849ee99baa|arg -"),
             qPrintable(report));
    // From C:\ as the current folder the module is still found next to the program.
    QVERIFY2(report.contains("\\at96\\data\\app.so"), qPrintable(report));
  }

  void destroyedWindowEndsWithZero() { QCOMPARE(at96_.value("exit"), QStringLiteral("0")); }

  void windowClassRefusesAForeignOne() {
    // A class of that name that is not ours: no window is opened with it.
    const Findings f = findings(windowProbe_.value("foreign").out);
    QCOMPARE(f.value("open-over-foreign-class"), QStringLiteral("0"));
  }

  void windowClassGoesWithTheLastWindow() {
    const Findings f = findings(windowProbe_.value("lifetime").out);
    QCOMPARE(f.value("open"), QStringLiteral("1"));
    QCOMPARE(f.value("class-after-close"), QStringLiteral("1"));
    QCOMPARE(f.value("class-after-last-object"), QStringLiteral("0"));
    // Gone with its window still open: the class goes too, once the window is gone.
    QCOMPARE(f.value("reopen"), QStringLiteral("1"));
    QCOMPARE(f.value("class-after-open-object"), QStringLiteral("0"));
    QCOMPARE(f.value("open-after-unregistered"), QStringLiteral("1"));
  }

  void contentGoneIsForgotten() {
    const Findings f = findings(windowProbe_.value("content").out);
    QCOMPARE(f.value("open"), QStringLiteral("1"));
    // No move or focus of a handle that is gone (else ERROR_INVALID_WINDOW_HANDLE, 1400).
    QCOMPARE(f.value("size-after-content-gone"), QStringLiteral("0"));
    QCOMPARE(f.value("activate-after-content-gone"), QStringLiteral("0"));
  }

  void missingModuleEndsWithOne() {
    const Run r = probe(programFolder("nomodule", false), {});
    QVERIFY(r.finished);
    const Findings f = findings(r.out);
    QCOMPARE(f.value("window"), QStringLiteral("none"));
    QCOMPARE(f.value("exit"), QStringLiteral("1"));
    QVERIFY2(r.err.contains("Failed to create view controller.\n"), r.err.constData());
  }

  void autostartThroughReg() {
    const QString sys = QStringLiteral("C:\\windows\\system32");
    const QString program = QStringLiteral("C:\\Program Files\\青简账税\\qingjian_tallyo.exe");
    auto run = [this](const qj::Command& c) { return wine(QStringList{c.program} + c.args); };

    QCOMPARE(run(qj::win::regAddRun(sys, program)).exitCode, 0);
    QCOMPARE(run(qj::win::regQueryRun(sys)).exitCode, 0);
    // The stored value, exactly: exported as UTF-16.
    const QString file = scratch_.filePath("run.reg");
    const Run exported =
        wine({"reg", "export", QString::fromLatin1(qj::win::kRunKey), windowsPath(file), "/y"});
    QCOMPARE(exported.exitCode, 0);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    QVERIFY2(text.contains(QStringLiteral("\"QingjianTallyo\"=\"\\\"C:\\\\Program "
                                          "Files\\\\青简账税\\\\qingjian_tallyo.exe\\\"\"")),
             qPrintable(text));

    QCOMPARE(run(qj::win::regDeleteRun(sys)).exitCode, 0);
    QVERIFY(run(qj::win::regQueryRun(sys)).exitCode != 0);
    // Deleting what is not there fails harmlessly.
    QVERIFY(run(qj::win::regDeleteRun(sys)).exitCode != 0);
  }

  void dataProtectionRoundTrip() {
    const Run r = wine({winPrograms_.filePath("dpapi_probe.exe")});
    QVERIFY(r.finished);
    QCOMPARE(QString::fromUtf8(r.out).trimmed().split('\n').join('|'),
             QStringLiteral("roundtrip ok|changed refused"));
    QCOMPARE(r.exitCode, 0);
  }
};

QTEST_GUILESS_MAIN(TstWine)
#include "tst_wine.moc"
