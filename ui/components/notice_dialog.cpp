/*
 * Builds and opens a notice with one button. The NoticeDialog constructor stacks the title, the
 * wrapped message and a right-aligned primary button in a column inside a dialog card. The button
 * calls acknowledge, which finishes the panel with an empty result. showNotice hands a new dialog
 * to showDialog and chains `done` onto the result that call returns.
 */
#include "ui/components/notice_dialog.h"

#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/card.h"
#include "ui/components/glass.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/overlay/dialog.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qj {

namespace {
// Width in pixels that showDialog gets for every notice.
constexpr qreal kWidth = 420;
} // namespace

NoticeDialog::NoticeDialog(const NoticeText& text, QWidget* parent)
    : PanelContent<std::monostate>(parent) {
  setObjectName(text.screen);
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  auto* title = new TextLine(text.title, txt(16, QColor(), 0, 0, true, 600), &Skin::ink);
  title->setObjectName(text.screen + QStringLiteral(".title"));
  column->addWidget(title);
  column->addSpacing(8);
  auto* message = new WrapText(text.message, txt(12, QColor(), 1.5), &Skin::sub);
  message->setObjectName(text.screen + QStringLiteral(".message"));
  column->addWidget(message);
  column->addSpacing(18);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  buttons->addStretch(1);
  auto* ok = new Btn(
      {.label = text.button, .onTap = [this] { acknowledge(); }, .primary = true, .small = true});
  ok->setObjectName(text.screen + QStringLiteral(".ok"));
  buttons->addWidget(ok);
  column->addLayout(buttons);
  bareColumn(this)->addWidget(dialogCard(body));
}

void showNotice(QWidget* context, const NoticeText& text, std::function<void()> done) {
  // `done` runs synchronously here, so the caller's follow-up happens even when no notice can be
  // shown.
  if (!context) {
    if (done) {
      done();
    }
    return;
  }
  showDialog(context, new NoticeDialog(text), kWidth)
      .then(context, [done](const std::optional<std::monostate>&) {
        if (done) {
          done();
        }
      });
}

} // namespace qj
