/*
 * Builds the first-run panel as a column with a title row and close cross, a muted note, and two
 * option cards side by side, all set inside one Glass box. Each card is an OnboardOption wrapped
 * in a HoverLift, and its tap calls chooseDemo or chooseBlank, which finish the panel with true or
 * false. The cross calls dismiss. OnboardOption paints its own outlined superellipse behind a
 * fixed-size OptionIcon and two text lines. Both read the current Skin at paint time.
 */
#include "ui/shell/first_run_dialog.h"

#include "ui/components/bare_column.h"
#include "ui/components/glass.h"
#include "ui/components/hover_lift.h"
#include "ui/components/icon_button.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/icons.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qj {

namespace {
// kRadius, kBlur and kInsets fill the first three fields of the Glass options built at the end of
// the constructor; kInsets is used for all four margins.
constexpr qreal kRadius = 30, kBlur = 20;
constexpr int kInsets = 28;
constexpr int kOptionGap = 12;
constexpr qreal kOptionRadius = 22;
constexpr Argb kOptionLight = 0xCCFFFFFF; // white at 80 %
constexpr Argb kOptionDark = 0x12FFFFFF;
constexpr int kOptionPad = 18;
constexpr qreal kOptionIcon = 20;

// A fixed 20 by 20 square that paints the named icon over its whole rect in the skin's blue.
class OptionIcon : public QWidget {
public:
  explicit OptionIcon(const QString& icon) : icon_(icon) {
    setFixedSize(int(kOptionIcon), int(kOptionIcon));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, icon_, QRectF(rect()), col(Skin::cur().blue));
  }

private:
  QString icon_;
};
} // namespace

OnboardOption::OnboardOption(const QString& title, const QString& subtitle, const QString& icon,
                             QWidget* parent)
    : QWidget(parent) {
  // The option owns this layout, with 18 px padding on every side. Spacing is 0, so the only gaps
  // are the explicit ones: 14 px under the icon and 4 px under the title.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kOptionPad, kOptionPad, kOptionPad, kOptionPad);
  column->setSpacing(0);
  column->addWidget(new OptionIcon(icon));
  column->addSpacing(14);
  column->addWidget(new TextLine(title, txt(14).withWeight(600), &Skin::ink));
  column->addSpacing(4);
  column->addWidget(new WrapText(subtitle, txt(11, QColor(), 1.4), &Skin::muted));
  // When the card is taller than its content, the stretch keeps the content at the top.
  column->addStretch(1);
}

void OnboardOption::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(col(k.dark ? kOptionDark : kOptionLight));
  p.setPen(QPen(col(k.line), 1));
  // The rect is inset by half a pixel so the 1 px pen, which is centred on the path, stays inside
  // the widget and is not clipped at its edges.
  p.drawPath(superellipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kOptionRadius));
}

OnboardingDialog::OnboardingDialog(QWidget* parent) : PanelContent<bool>(parent) {
  setObjectName(QStringLiteral("onboarding"));
  // The body has no parent until the Glass takes it below.
  auto* body = new QWidget;
  auto* column = bareColumn(body);

  auto* head = new QHBoxLayout;
  head->addWidget(new TextLine(QStringLiteral("开始建账"), txt(22).withWeight(700), &Skin::ink), 1);
  auto* cross = new IconButton(QStringLiteral("close"), 18, &Skin::muted, [this] { dismiss(); });
  cross->setObjectName(QStringLiteral("onboarding.close"));
  head->addWidget(cross, 0, Qt::AlignVCenter);
  column->addLayout(head);
  column->addSpacing(6);
  column->addWidget(
      new TextLine(QStringLiteral("账套保存在本机，可随时备份。"), txt(12), &Skin::muted));
  column->addSpacing(20);

  auto* options = new QHBoxLayout;
  options->setSpacing(kOptionGap);
  // The HoverLift, not the option, carries the tap and the object name the header binds to.
  auto* demo = new HoverLift(new OnboardOption(QStringLiteral("演示账套"),
                                               QStringLiteral("2026 年 Q4 示例数据，先看效果"),
                                               QStringLiteral("sparkle")),
                             [this] { chooseDemo(); });
  demo->setObjectName(QStringLiteral("onboarding.chooseDemo"));
  auto* blank = new HoverLift(new OnboardOption(QStringLiteral("空白账套"),
                                                QStringLiteral("从期初余额与第一张凭证开始"),
                                                QStringLiteral("add")),
                              [this] { chooseBlank(); });
  blank->setObjectName(QStringLiteral("onboarding.chooseBlank"));
  // Both options get stretch 1, so they split the row's width equally.
  options->addWidget(demo, 1);
  options->addWidget(blank, 1);
  column->addLayout(options);

  auto* glass = new Glass(
      {kRadius, kBlur, QMargins(kInsets, kInsets, kInsets, kInsets), true, std::nullopt, true},
      body);
  // The glass, holding the body, becomes the dialog's only content.
  bareColumn(this)->addWidget(glass);
}

} // namespace qj
