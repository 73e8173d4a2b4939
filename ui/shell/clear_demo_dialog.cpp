/*
 * Shows a question as a PanelContent<bool>. A QuestionCard holds a title, a wrapped explanation
 * and two buttons. keep finishes the panel with false and confirm finishes it with true. The card
 * paints its own opaque fill and hands its shadow to an Overhang, which draws outside the card's
 * bounds.
 */
#include "ui/shell/clear_demo_dialog.h"

#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/style/overhang.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr qreal kRadius = 22;
constexpr Argb kFillDark = 0xFF1E2637;
constexpr qreal kShadowBlur = 40, kShadowSpread = -12, kShadowDy = 18;
const QMargins kPad(24, 22, 22, 18);

// The card: an opaque fill and one soft shadow that reaches past it.
class QuestionCard : public QWidget {
public:
  QuestionCard() {
    // The shadow's extent from blur, spread and vertical offset, rounded up. It is used on all
    // four sides so the offset shadow is not clipped.
    const int reach = int(std::ceil(shadowReach(kShadowBlur, kShadowSpread, kShadowDy)));
    new Overhang(this, QMargins(reach, reach, reach, reach), [](QPainter& p, const QRectF& r) {
      p.setRenderHint(QPainter::Antialiasing);
      drawShadow(p, r, kRadius, col(Skin::cur().shadow), kShadowBlur, kShadowSpread,
                 QPointF(0, kShadowDy));
    });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Dark skins use kFillDark; otherwise the fill is opaque white.
    p.fillPath(superellipse(QRectF(rect()), kRadius), col(k.dark ? kFillDark : 0xFFFFFFFF));
  }
};
} // namespace

ClearDemoQuestion::ClearDemoQuestion(QWidget* parent) : PanelContent<bool>(parent) {
  setObjectName(QStringLiteral("clearDemo"));
  auto* card = new QuestionCard;
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(kPad);
  column->setSpacing(0);
  column->addWidget(
      new TextLine(QStringLiteral("清空演示数据"), txt(17).withWeight(600), &Skin::ink));
  column->addSpacing(10);
  column->addWidget(new WrapText(QStringLiteral("演示账套里的凭证、发票、个人流水会全部删除，清空后"
                                                "就是一个属于自己的空账套。这一步不可撤销。"),
                                 txt(12.5, QColor(), 1.75), &Skin::muted));
  column->addSpacing(18);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  // The stretch pushes both buttons to the right edge, keep first and the primary confirm last.
  buttons->addStretch(1);
  Btn::Params no;
  no.label = QStringLiteral("保留演示");
  // Both lambdas capture the question itself, so a tap finishes the panel rather than acting on
  // the card.
  no.onTap = [this] { keep(); };
  auto* keepBtn = new Btn(no);
  keepBtn->setObjectName(QStringLiteral("clearDemo.keep"));
  buttons->addWidget(keepBtn);
  Btn::Params yes;
  yes.label = QStringLiteral("清空并开始记账");
  yes.primary = true;
  yes.onTap = [this] { confirm(); };
  auto* confirmBtn = new Btn(yes);
  confirmBtn->setObjectName(QStringLiteral("clearDemo.confirm"));
  buttons->addWidget(confirmBtn);
  column->addLayout(buttons);

  // The card is the only widget in the question's own column, so the panel's content is the card.
  bareColumn(this)->addWidget(card);
}

} // namespace qj
