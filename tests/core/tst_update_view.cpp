// What the update dialogs show.

#include "core/pages/update_view.h"

#include <QTest>

using namespace qj;

class TstUpdateView : public QObject {
  Q_OBJECT
private slots:
  // Each row gives whether an installer exists, its size in bytes, and the expected hint and
  // button label. A size of 0 falls back to a fixed approximate figure in the hint. 30 × 1048576
  // bytes shows as "30.0 MB", so sizes are counted in units of 1048576 bytes with one decimal.
  void offer_data() {
    QTest::addColumn<bool>("hasSetup");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("go");
    QTest::newRow("no size")
        << true << qint64(0)
        << "点「立即升级」会下载安装包（约 30 MB），装完自动重启，账套数据不会丢。"
        << "立即升级";
    QTest::newRow("30 MB")
        << true << qint64(30 * 1048576LL)
        << "点「立即升级」会下载安装包（30.0 MB），装完自动重启，账套数据不会丢。"
        << "立即升级";
    // Without an installer the size is not used: 5 bytes still gives the download-page hint and
    // the download label.
    QTest::newRow("no installer")
        << false << qint64(5)
        << "将打开下载页手动安装，账套数据在 %APPDATA%\\QingjianTallyo，不会丢。"
        << "去下载";
  }
  void offer() {
    QFETCH(bool, hasSetup);
    QFETCH(qint64, size);
    QFETCH(QString, hint);
    QFETCH(QString, go);
    // The new version comes first, then the current one. The line and the tag are checked the same
    // way in every row, so only the hint, the label and the icon depend on the row.
    const UpdateOfferView v = updateOfferView("1.4.0", "0.0.1", hasSetup, size, "说明");
    QCOMPARE(v.line, QStringLiteral("当前 0.0.1，可升级到 1.4.0。"));
    QCOMPARE(v.tag, QStringLiteral("1.4.0"));
    QCOMPARE(v.hint, hint);
    QCOMPARE(v.goLabel, go);
    QCOMPARE(v.goIcon, hasSetup ? QStringLiteral("update") : QStringLiteral("download"));
  }

  // Each row maps a phase and a progress fraction to the heading, the body and a shape string that
  // names the controls that are on, in the order they are collected in runner.
  void runner_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("shape"); // bar, determinate, manual, close, close primary
    // In the download phase a fraction of 0 gives an indeterminate bar and 0.5 makes it
    // determinate. Verify at 1.0 goes back to indeterminate, so among these rows only a download
    // with a nonzero fraction is determinate.
    QTest::newRow("connecting") << int(UpdatePhase::download) << 0.0 << "正在升级到 1.4.0"
                                << "msg"
                                << "bar";
    QTest::newRow("downloading") << int(UpdatePhase::download) << 0.5 << "正在升级到 1.4.0"
                                 << "msg"
                                 << "bar determinate";
    QTest::newRow("verifying") << int(UpdatePhase::verify) << 1.0 << "正在升级到 1.4.0"
                               << "msg"
                               << "bar";
    QTest::newRow("ready") << int(UpdatePhase::ready) << 1.0 << "正在升级到 1.4.0"
                           << "msg"
                           << "close primary";
    // On error the heading changes and the body comes from the error argument instead of the
    // message. The bar goes away, and a manual button appears next to a close button that is not
    // primary.
    QTest::newRow("error") << int(UpdatePhase::error) << 0.3 << "升级失败"
                           << "err"
                           << "manual close";
  }
  void runner() {
    QFETCH(int, phase);
    QFETCH(double, fraction);
    QFETCH(QString, heading);
    QFETCH(QString, body);
    QFETCH(QString, shape);
    // The phase travels through the data table as an int and is cast back to UpdatePhase here.
    const UpdateRunnerView v =
        updateRunnerView(UpdatePhase(phase), "1.4.0", "msg", "err", fraction);
    QCOMPARE(v.heading, heading);
    QCOMPARE(v.body, body);
    // The flags are collected in a fixed order and joined by spaces, so one string comparison
    // covers all five booleans; the ready row, for example, yields "close primary".
    QStringList got;
    if (v.bar) {
      got << "bar";
    }
    if (v.determinate) {
      got << "determinate";
    }
    if (v.manualButton) {
      got << "manual";
    }
    if (v.closeButton) {
      got << "close";
    }
    if (v.closePrimary) {
      got << "primary";
    }
    QCOMPARE(got.join(' '), shape);
  }
};

// Runs without a display, since both views are plain data built from their arguments.
QTEST_GUILESS_MAIN(TstUpdateView)
#include "tst_update_view.moc"
