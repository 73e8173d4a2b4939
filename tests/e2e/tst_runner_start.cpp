// The program without its module next to it: nothing opens, the reason goes to the standard
// error stream and the exit code is 1.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TstRunnerStart : public QObject {
  Q_OBJECT

private slots:
  void missingModuleEndsWithOne() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath("qingjian_tallyo");
    QVERIFY(QFile::copy(QStringLiteral(QJ_PROGRAM), program));
    QVERIFY(QFile::setPermissions(program, QFile::permissions(QStringLiteral(QJ_PROGRAM))));
    QProcess p;
    // The built program's own folder holds data/: as the current folder it must not count.
    p.setWorkingDirectory(QFileInfo(QStringLiteral(QJ_PROGRAM)).absolutePath());
    p.start(program, {});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.contains("Failed to create view controller.\n"), err.constData());
  }
};

QTEST_GUILESS_MAIN(TstRunnerStart)
#include "tst_runner_start.moc"
