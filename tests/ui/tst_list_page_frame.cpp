// The list pages' frame: its places stay in order whichever the page fills first, take the
// sizes they are given, and its month steps move the page's month.
#include <QHBoxLayout>
#include <QtTest>

#include "core/base/tokens.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/list_page_frame.h"

using namespace qj;

namespace {
// The bar, head and footer heights all differ, so each compared height can only match its own
// place.
constexpr ListPageLook kLook{.padX = 12, .barHeight = 50, .headHeight = 30, .footerHeight = 40};
} // namespace

class TstListPageFrame : public QObject {
  Q_OBJECT
private slots:
  // Each row's letters give the order in which the test fills the places: h sets the head, b the
  // body, and f asks for the footer; a row without f leaves the frame with no footer.
  void placesKeepTheirOrder_data() {
    QTest::addColumn<QString>("order");
    QTest::newRow("head, body, footer") << "hbf";
    QTest::newRow("footer, body, head") << "fbh";
    QTest::newRow("body, footer, head") << "bfh";
    QTest::newRow("body, head") << "bh";
    QTest::newRow("footer, body") << "fb";
    QTest::newRow("body only") << "b";
  }

  void placesKeepTheirOrder() {
    QFETCH(QString, order);
    ScreenFixture f;
    auto* frame = new ListPageFrame(kLook);
    auto* head = new QWidget;
    auto* body = new QWidget;
    QWidget* foot = nullptr;
    for (QChar c : order) {
      if (c == 'h') {
        frame->setHead(head);
      } else if (c == 'b') {
        frame->setBody(body);
      } else {
        // A footer exists only once footer() is called, and foot stays null otherwise; the checks
        // use the footer's parent, the strip that carries its height and place.
        foot = frame->footer()->parentWidget();
      }
    }
    f.show(frame);
    const int height = frame->child()->height();
    QCOMPARE(frame->bar()->parentWidget()->geometry(),
             QRect(0, 0, frame->child()->width(), kLook.barHeight));
    QCOMPARE(frame->bar()->contentsMargins(), frame->tableInsets());
    const int under = kLook.barHeight + 1; // the divider
    const bool hasHead = order.contains('h');
    if (hasHead) {
      QCOMPARE(head->y(), under);
      QCOMPARE(head->height(), kLook.headHeight);
    }
    // The body starts under the head when there is one: 51 + 30 = 81 with a head, 51 without.
    QCOMPARE(body->y(), under + (hasHead ? kLook.headHeight : 0));
    if (foot) {
      QCOMPARE(foot->height(), kLook.footerHeight);
      // The footer ends on the frame's last row. The body ends two rows above the footer's top,
      // which leaves a single row between them.
      QCOMPARE(foot->geometry().bottom(), height - 1);
      QCOMPARE(body->geometry().bottom(), foot->y() - 2); // the rule between
      QCOMPARE(frame->footer()->contentsMargins(), frame->tableInsets());
    } else {
      // Without a footer the body runs down to the frame's last row.
      QCOMPARE(body->geometry().bottom(), height - 1);
    }
  }

  void monthStepsMoveTheMonth() {
    ScreenFixture f;
    auto* frame = new ListPageFrame;
    frame->stepMonth(1); // no steps yet: nothing to move
    const DateTime start = DateTime::of(2026, 3, 1);
    DateTime month = start;
    int rebuilt = 0;
    // The steps move the caller's month through the pointer and call the callback after each move;
    // the calls are counted in rebuilt.
    frame->addMonthSteps(QStringLiteral("list"), &month, [&] { ++rebuilt; });
    f.show(frame);
    QVERIFY(f.click("list.prevMonth"));
    QCOMPARE(month, addMonths(start, -1));
    QVERIFY(f.click("list.nextMonth"));
    QVERIFY(f.click("list.nextMonth"));
    QCOMPARE(month, addMonths(start, 1));
    // A step from code moves by the given count: from start + 1, a step of -12 lands on start -
    // 11.
    frame->stepMonth(-12);
    QCOMPARE(month, addMonths(start, -11));
    // Three clicks and one stepMonth make four rebuilds. The stepMonth before addMonthSteps added
    // none.
    QCOMPARE(rebuilt, 4);
  }
};

QTEST_MAIN(TstListPageFrame)
#include "tst_list_page_frame.moc"
