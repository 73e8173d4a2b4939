/*
 * Assembles a side panel. A header row holds the title and subtitle, the caller's action widgets
 * and a close IconButton. A divider and the body follow below it. Everything is padded inside a
 * Glass card that sits kInset from the widget's edges. The close button runs `onClose`, and the
 * frame keeps the card, the body and the close button for its accessors.
 */
#include "ui/components/panel_frame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/components/glass.h"
#include "ui/components/icon_button.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/style/style.h"

namespace qj {

namespace {
// Padding in pixels between the card's edge and its content column.
constexpr int kPadX = 22, kPadTop = 20, kPadBottom = 16;
constexpr int kHeaderGap = 14;
constexpr int kActionGap = 8;
} // namespace

PanelFrame::PanelFrame(const QString& title, const QString& subtitle, QWidget* body,
                       const QList<QWidget*>& actions, std::function<void()> onClose,
                       QWidget* parent)
    : QWidget(parent), body_(body) {
  const Skin& k = Skin::cur();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kPadX, kPadTop, kPadX, kPadBottom);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* titleLine = new TextLine(title, txt(18, col(k.ink), 0, 0, true, 600), &Skin::ink);
  titleLine->setObjectName(QStringLiteral("panelTitle"));
  titles->addWidget(titleLine);
  auto* subLine = new TextLine(subtitle, txt(12, col(k.muted)), &Skin::muted);
  subLine->setObjectName(QStringLiteral("panelSubtitle"));
  titles->addWidget(subLine);
  // Stretch 1 gives the titles all the spare width, which pushes the actions and the close button
  // to the right end.
  header->addLayout(titles, 1);
  for (QWidget* a : actions) {
    // Null entries are skipped and get no gap, so a missing action leaves no hole.
    if (!a)
      continue;
    header->addSpacing(kActionGap);
    header->addWidget(a, 0, Qt::AlignVCenter);
  }
  header->addSpacing(6);
  close_ = new IconButton(QStringLiteral("close"), 18, &Skin::sub, std::move(onClose));
  close_->setObjectName(QStringLiteral("panelClose"));
  header->addWidget(close_, 0, Qt::AlignVCenter);
  column->addLayout(header);
  column->addSpacing(kHeaderGap);
  column->addWidget(new ThinDivider(1));
  // Without a body, a stretch fills the card so the header stays at the top.
  if (body)
    column->addWidget(body, 1);
  else
    column->addStretch(1);

  card_ = new Glass(
      {.radius = 30, .blur = 26, .insets = {}, .strong = true, .gradient = {}, .shadow = true},
      content, this);
  card_->setObjectName(QStringLiteral("panelCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kInset, kInset, kInset, kInset);
  outer->addWidget(card_);
}

} // namespace qj
