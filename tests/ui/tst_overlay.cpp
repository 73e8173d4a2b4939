#include <QClipboard>
#include <QGuiApplication>
#include <QPromise>
#include <QPushButton>
#include <QtTest>

#include "core/base/while_alive.h"
#include "core/store/file_queue.h"
#include "tests/support/fakes.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/btn.h"
#include "ui/components/notice_dialog.h"
#include "ui/components/wrap_text.h"
#include "ui/motion/anim.h"
#include "ui/overlay/file_outcome.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/panel.h"
#include "ui/overlay/toast.h"
#include "ui/style/style.h"

using namespace qj;

namespace {

QList<ToastEntry*> toastsOf(QWidget* window) {
  QList<ToastEntry*> out;
  if (OverlayHost* host = OverlayHost::of(window))
    for (QWidget* w : host->toasts())
      if (auto* t = qobject_cast<ToastEntry*>(w))
        out << t;
  return out;
}

QColor pillColour(ToastEntry* t) {
  const QImage img = t->grab().toImage();
  return img.pixelColor(t->pillRect().center().toPoint() + QPoint(0, -t->pillRect().height() / 3));
}

} // namespace

class TstOverlay : public QObject {
  Q_OBJECT
  std::unique_ptr<ScreenFixture> f_;
  QWidget* window_ = nullptr;

private slots:
  void init() {
    f_ = std::make_unique<ScreenFixture>();
    f_->show();
    window_ = f_->window();
  }
  void cleanup() { f_.reset(); }

  // A late answer reaches its owner with its arguments while the owner lives, and is dropped
  // once the owner is gone; through QFuture::then as the screens use it too.
  void lateAnswerOnlyWhileAlive() {
    auto* owner = new QObject;
    int heard = 0;
    auto answer = whileAlive(owner, [&heard](int value) { heard += value; });
    answer(2);
    QCOMPARE(heard, 2);
    QPromise<int> promise;
    QFuture<void> done = promise.future().then([guarded = whileAlive(owner, [&heard](int value) {
                                                  heard += value;
                                                })](int value) { guarded(value); });
    delete owner;
    answer(5);
    promise.start();
    promise.addResult(7);
    promise.finish();
    done.waitForFinished();
    QCOMPARE(heard, 2);
  }

  // A file's outcome: the error toast with the reason, or the done toast (fixed, or naming what
  // was written), or none when there is nothing to say; the folder only once written; nothing
  // at all for a screen gone before the end.
  void fileOutcome_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("done"); // "<path>": the text is made from the written path
    QTest::addColumn<bool>("gone");    // the screen goes before the outcome arrives
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("fixed text") << true << "已导出" << false << QStringList{"已导出"}
                                << QStringList{"folder /tmp/out"};
    QTest::newRow("text from the path")
        << true << "<path>" << false << QStringList{"已备份 · 账套-备份.json"}
        << QStringList{"folder /tmp/out"};
    QTest::newRow("nothing to say")
        << true << "" << false << QStringList{} << QStringList{"folder /tmp/out"};
    QTest::newRow("failed") << false << "<path>" << false << QStringList{"!失败：磁盘已满"}
                            << QStringList{};
    QTest::newRow("screen gone") << true << "已导出" << true << QStringList{} << QStringList{};
  }
  void fileOutcome() {
    QFETCH(bool, ok);
    QFETCH(QString, done);
    QFETCH(bool, gone);
    QFETCH(QStringList, toasts);
    QFETCH(QStringList, opened);
    const QString path = QStringLiteral("/tmp/out/账套-备份.json");
    FileReport report{done, QStringLiteral("失败："), OpenAfter::folderOfFile};
    if (done == "<path>") {
      report.doneFor = [](const QString& p) {
        return QStringLiteral("已备份 · ") + p.section('/', -1);
      };
    }
    FakeDesktop desktop;
    auto* screen = new QWidget(window_);
    QPromise<FileOutcome> written;
    reportFileOutcome(screen, written.future(), report, &desktop);
    if (gone) {
      delete screen;
    }
    written.start();
    written.addResult(ok ? FileOutcome::made(path)
                         : FileOutcome::failed(QStringLiteral("磁盘已满")));
    written.finish();
    QTRY_COMPARE(toastTexts(window_), toasts);
    waitPast(0); // an answer that is not to come has had its turn
    QCOMPARE(toastTexts(window_), toasts);
    QCOMPARE(desktop.calls, opened);
  }

  // Each toast lives 2.2 s from its own call; a later one stands on top of an earlier one. The
  // lifetimes are run out by hand: a loaded machine keeps no margin between two of them.
  void toastLifetime() {
    showToast(window_, "第一条");
    showToast(window_, "第二条");
    QList<ToastEntry*> both = toastsOf(window_);
    QCOMPARE(both.size(), 2);
    QCOMPARE(both.last()->message(), QStringLiteral("第二条"));
    QCOMPARE(both.first()->geometry(), both.last()->geometry());
    QCOMPARE(window_->childAt(both.last()->geometry().center()), nullptr); // takes no input
    QList<QTimer*> lives;
    for (ToastEntry* t : both) {
      auto* life = t->findChild<QTimer*>(QStringLiteral("toast.lifetime"));
      QVERIFY(life && life->isActive() && life->isSingleShot());
      QCOMPARE(life->interval(), kToastLifetimeMs);
      lives << life;
    }
    QVERIFY(lives.first() != lives.last());
    lives.first()->start(0); // the first one's time is up
    QTRY_COMPARE(toastsOf(window_).size(), 1);
    QCOMPARE(toastsOf(window_).first()->message(), QStringLiteral("第二条"));
    QVERIFY(lives.last()->isActive());
    lives.last()->start(0);
    QTRY_VERIFY(toastsOf(window_).isEmpty());
  }

  void toastPlacementAndStyle_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void toastPlacementAndStyle() {
    QFETCH(bool, dark);
    f_->setDark(dark);
    showToast(window_, "已导出");
    showToast(window_, "导出失败", true);
    const QList<ToastEntry*> t = toastsOf(window_);
    QCOMPARE(t.size(), 2);
    for (ToastEntry* e : t) {
      const QRectF pill = e->pillRect().translated(e->pos());
      QCOMPARE(qRound(pill.bottom()), window_->height() - 34);
      QVERIFY(qAbs(pill.center().x() - window_->width() / 2.0) < 1);
    }
    QCOMPARE(t[0]->pillRect().height(), t[1]->pillRect().height());
    QCOMPARE(pillColour(t[0]).rgb(), col(Skin::cur().ink).rgb());
    QCOMPARE(pillColour(t[1]).rgb(), col(Skin::cur().red).rgb());
  }

  // A message longer than the window is wide wraps onto more lines and keeps its place.
  void toastWraps() {
    window_->resize(420, 600);
    const QString reason =
        QStringLiteral("保存失败：无法写入数据文件 C:/Users/chen/AppData/Roaming/QingjianTallyo/"
                       "data.json，磁盘已满，请清理后重试");
    showToast(window_, "已导出");
    showToast(window_, reason, true);
    const QList<ToastEntry*> t = toastsOf(window_);
    QCOMPARE(t.size(), 2);
    const QStringList lines = t[1]->lines();
    QVERIFY(lines.size() > 1);
    QCOMPARE(lines.join(QString()), reason);
    const QRectF pill = t[1]->pillRect().translated(t[1]->pos());
    QVERIFY(pill.left() >= 0 && pill.right() <= window_->width());
    QCOMPARE(qRound(pill.bottom()), window_->height() - 34);
    QCOMPARE(pill.height() - t[0]->pillRect().height(),
             (lines.size() - 1) * txt(12.5, QColor(), 0, 0, true, 500).lineBox());
    QCOMPARE(t[0]->lines(), QStringList({"已导出"}));
  }

  void toastAbovePanel() {
    showPanel(window_, new PanelContent<int>);
    showToast(window_, "凭证已保存");
    OverlayHost* host = OverlayHost::of(window_);
    const QObjectList order = host->children();
    QVERIFY(order.indexOf(host->toasts().first()) > order.indexOf(host->modals().first()));
  }

  void panelClosesWithItsValue() {
    auto* content = new PanelContent<QString>;
    auto result = showPanel(window_, content);
    OverlayHost* host = OverlayHost::of(window_);
    QCOMPARE(host->modals().size(), 1);
    auto* layer = qobject_cast<PanelLayer*>(host->modals().first());
    // Default width, full window height, at the right edge.
    QCOMPARE(layer->box()->geometry(), QRect(1380 - 660, 0, 660, 880));
    QCOMPARE(content->geometry(), QRect(0, 0, 660, 880));
    std::optional<QString> got;
    int calls = 0;
    result.then(window_, [&](std::optional<QString> v) {
      got = v;
      ++calls;
    });
    content->finish("saved"); // a text literal arrives as the panel's QString
    content->finish("again"); // the first close wins
    content->close();
    QCOMPARE(calls, 1);
    QCOMPARE(got, std::optional<QString>("saved"));
    QCOMPARE(result.value(), std::optional<QString>("saved"));
    QTRY_VERIFY(host->modals().isEmpty());
  }

  // The value keeps the panel's type: an int given to a panel of cents arrives as cents.
  void valueTakesThePanelsType() {
    auto* content = new PanelContent<qint64>;
    PanelResult<qint64> result = showPanel(window_, content);
    content->finish(7);
    QCOMPARE(result.value(), std::optional<qint64>(7));
  }

  // Only the panel's own controls close it; without a value the result is none.
  void backdropTapKeepsThePanel() {
    auto* content = new PanelContent<int>;
    auto result = showPanel(window_, content, 460);
    auto* layer = qobject_cast<PanelLayer*>(OverlayHost::of(window_)->modals().first());
    QCOMPARE(layer->box()->width(), 460);
    QTest::mouseClick(window_, Qt::LeftButton, {}, QPoint(100, 400));
    QVERIFY(!result.isDone());
    QVERIFY(!layer->isClosing());
    bool called = false;
    result.then(window_, [&](std::optional<int> v) {
      called = true;
      QVERIFY(!v);
    });
    content->close();
    QVERIFY(called);
    QVERIFY(layer->isClosing());
    QVERIFY(!result.value());
  }

  // A notice stays until it is answered, by its button or a tap beside it; either way the
  // caller hears once that it has closed. Texts from outside show as they are.
  void noticeClosesByButtonOrBarrier_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("button") << true;
    QTest::newRow("barrier") << false;
  }
  void noticeClosesByButtonOrBarrier() {
    QFETCH(bool, byButton);
    int closed = 0;
    showNotice(window_,
               {.screen = QStringLiteral("notice"),
                .title = QStringLiteral("标题"),
                .message = QStringLiteral("<b>C:\\Users\\a</b>")},
               [&closed] { ++closed; });
    QVERIFY(f_->find<NoticeDialog>("notice"));
    QCOMPARE(f_->textOf("notice.title"), QStringLiteral("标题"));
    QCOMPARE(f_->find<WrapText>("notice.message")->text(), QStringLiteral("<b>C:\\Users\\a</b>"));
    QCOMPARE(f_->find<Btn>("notice.ok")->params().label, QStringLiteral("知道了"));
    QCOMPARE(closed, 0);
    QVERIFY(f_->looksWhole());
    if (byButton) {
      QVERIFY(f_->click("notice.ok"));
    } else {
      QTest::mouseClick(OverlayHost::of(window_)->modals().last(), Qt::LeftButton, {},
                        QPoint(20, 20));
    }
    QCOMPARE(closed, 1);
    f_->settle();
    QVERIFY(window_->findChildren<NoticeDialog*>().isEmpty());
    QCOMPARE(closed, 1);
  }

  // Closing the content as a plain widget closes the panel the same way.
  void widgetCloseClosesThePanel() {
    auto* content = new PanelContent<int>;
    auto result = showPanel(window_, content);
    QWidget* plain = content;
    plain->close();
    QVERIFY(result.isDone());
    QVERIFY(!result.value());
    QVERIFY(content->isVisible()); // until its transition is over
    QTRY_VERIFY(OverlayHost::of(window_)->modals().isEmpty());
  }

  // Without a window there is no panel: the result is at once "closed without a value".
  void noWindowNoPanel() {
    QPointer<PanelContent<int>> content = new PanelContent<int>;
    auto result = showPanel(static_cast<QWidget*>(nullptr), content.data());
    QVERIFY(result.isDone());
    QVERIFY(!result.value());
    QVERIFY(!content);
  }

  // A screen that went away before the panel closed gets no call.
  void closedScreenSkipsTheResult() {
    auto* screen = new QObject;
    auto* content = new PanelContent<int>;
    bool called = false;
    showPanel(window_, content).then(screen, [&](std::optional<int>) { called = true; });
    delete screen;
    content->finish(3);
    QVERIFY(!called);
  }

  // The caller may close the whole window when the result comes.
  void resultMayCloseTheWindow() {
    Anim::setInstant(false);
    auto* content = new PanelContent<int>;
    showPanel(window_, content).then(window_, [this](std::optional<int>) {
      delete window_;
      window_ = nullptr;
    });
    content->finish(1);
    QVERIFY(!window_);
  }

  void panelTransition() {
    Anim::setInstant(false);
    auto* content = new PanelContent<int>;
    showPanel(window_, content);
    auto* layer = qobject_cast<PanelLayer*>(OverlayHost::of(window_)->modals().first());
    QVERIFY(layer->box()->x() > 1380 - 660);      // starts sliding in from the right
    QTRY_VERIFY(!layer->box()->graphicsEffect()); // at rest it draws directly
    QCOMPARE(layer->box()->x(), 1380 - 660);
    QPointer<PanelLayer> gone(layer);
    content->close();
    // Slides out before it goes (polled: a loaded machine may be late with the first frame).
    bool slid = false;
    QTRY_VERIFY(slid = slid || (gone && gone->box()->x() > 1380 - 660));
    QTRY_VERIFY(!gone);
  }

  void copyConfirms() {
    copyText(window_, QStringLiteral("chensiyuan"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("chensiyuan"));
    QCOMPARE(toastsOf(window_).last()->message(), QStringLiteral("账号已复制"));
    QVERIFY(!toastsOf(window_).last()->isError());
  }

  // Clicks reach the window content while no panel is open.
  void contentTakesClicksWithoutPanel() {
    auto* button = new QPushButton("x", window_);
    button->setGeometry(10, 10, 80, 30);
    button->show();
    showToast(window_, "hello");
    QCOMPARE(window_->childAt(20, 20), button);
    showPanel(window_, new PanelContent<int>);
    QVERIFY(window_->childAt(20, 20) != button);
  }
};

QTEST_MAIN(TstOverlay)
#include "tst_overlay.moc"
