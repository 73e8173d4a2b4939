// The engine's start description that the runner hands over: the paths below the data folder
// and the arguments, which a copy keeps as its own.

#include "runner/engine_project.h"

#include <QtTest>

using namespace qj;

class TstEngineProject : public QObject {
  Q_OBJECT

private slots:
  void projectLiesInData() {
    EngineProject p = EngineProject::inFolder("data");
    p.setArguments({"one", "二"});
    const QjEngineProject v = p.view();
    QCOMPARE(QByteArray(v.assetsPath), QByteArray("data/vantel_assets"));
    QCOMPARE(QByteArray(v.icuDataPath), QByteArray("data/icu_data.dat"));
    QCOMPARE(QByteArray(v.aotLibraryPath), QByteArray("data/app.so"));
    QVERIFY(v.entrypoint == nullptr);
    QCOMPARE(v.argc, 2);
    QCOMPARE(QByteArray(v.argv[1]), QByteArray("二"));
    // A copy lends its own texts.
    const EngineProject copy = p;
    p.setArguments({});
    const QjEngineProject cv = copy.view();
    QCOMPARE(cv.argc, 2);
    QCOMPARE(QByteArray(cv.argv[0]), QByteArray("one"));
  }
};

QTEST_APPLESS_MAIN(TstEngineProject)
#include "tst_engine_project.moc"
