// The Win32 files that need no Qt, checked with the MinGW-w64 cross compiler when it is there.

#include <QtTest>

class TstWinSyntax : public QObject {
  Q_OBJECT

private slots:
  // When the MinGW-w64 cross compiler is not on PATH the test is skipped, not failed.
  void qtFreeWin32Files() {
    const QString compiler =
        QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-g++"));
    if (compiler.isEmpty()) {
      QSKIP("x86_64-w64-mingw32-g++ is not installed");
    }
    const QDir src(QStringLiteral(QJ_SOURCE_DIR));
    QStringList files;
    // Only *_win.cpp files in platform and runner are checked, and a file counts as Qt-free when
    // its text has no "#include <Q"; any file with such an include is left out.
    for (const QString& dir : {QStringLiteral("platform"), QStringLiteral("runner")}) {
      for (const QFileInfo& fi :
           QDir(src.filePath(dir)).entryInfoList({"*_win.cpp"}, QDir::Files)) {
        QFile f(fi.filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        if (!text.contains("#include <Q")) {
          files << fi.filePath();
        }
      }
    }
    // Finding no file at all is a failure, so a wrong source folder or pattern cannot pass
    // unnoticed.
    QVERIFY2(!files.isEmpty(), "no Qt-free *_win.cpp found");
    for (const QString& file : files) {
      QProcess cc;
      cc.setProcessChannelMode(QProcess::MergedChannels);
      // Only syntax and warnings are checked, with -Werror, so any warning fails; -municode and
      // the UNICODE defines select the wide-character API.
      cc.start(compiler, {"-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Wshadow", "-Werror",
                          "-municode", "-DUNICODE", "-D_UNICODE", "-I", src.path(), file});
      QVERIFY(cc.waitForFinished(120000));
      // Output and errors are merged, so the compiler's messages appear in the failure text.
      QVERIFY2(cc.exitCode() == 0, qPrintable(file + ":\n" + QString::fromLocal8Bit(cc.readAll())));
    }
  }
};

QTEST_MAIN(TstWinSyntax)
#include "tst_win_syntax.moc"
