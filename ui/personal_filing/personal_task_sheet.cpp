/*
 * Lays out the panel of one personal task: a labelled row with a divider for each entry of
 * data_.rows, a fixed note, and one action button chosen by whether the task is paid, undo for a
 * paid task and mark filed otherwise. Both actions end the panel through change, which finishes it
 * with the task and the new mark; the page that opened the panel does the saving. The frame's
 * close button calls close.
 */
#include "ui/personal_filing/personal_task_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/icon_button.h"
#include "ui/components/panel_frame.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/components/wrap_text.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr int kTop = 14;
constexpr int kRowHeight = 42;
constexpr int kNoteGap = 18;
constexpr int kButtonGap = 20;

// A 42 px row with the muted label on the left and the value pushed to the right by the stretch.
QWidget* infoRow(const QString& label, const QString& value) {
  auto* row = new QWidget;
  row->setFixedHeight(kRowHeight);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(new TextLine(label, txt(12.5, col(Skin::cur().muted)), &Skin::muted));
  line->addStretch(1);
  auto* shown = new TextLine(value, txt(13, col(Skin::cur().ink), 0, 0, true, 500), &Skin::ink);
  shown->setObjectName(QStringLiteral("personalTask.value"));
  line->addWidget(shown);
  return row;
}
} // namespace

PersonalTaskSheet::PersonalTaskSheet(std::shared_ptr<TaxTask> task, QWidget* parent)
    : PanelContent<TaskMarkChange>(parent), task_(std::move(task)),
      data_(personalTaskSheet(*task_)) {
  setObjectName(QStringLiteral("personalTask"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, kTop, 0, 0);
  column->setSpacing(0);
  for (const auto& [label, value] : data_.rows) {
    column->addWidget(infoRow(label, value));
    column->addWidget(new ThinDivider(1));
  }
  column->addSpacing(kNoteGap);
  column->addWidget(new WrapText(
      QStringLiteral("个人申报目前通过「个人所得税 APP」或自然人电子税务局办理，本页用于记录进度"
                     "与回执，不代替官方申报。"),
      txt(12, QColor(), 1.6), &Skin::muted));
  column->addSpacing(kButtonGap);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  Btn* action = nullptr;
  if (data_.paid) {
    action = new Btn({.label = QStringLiteral("撤销标记"), .onTap = [this] { undoMark(); }});
    action->setObjectName(QStringLiteral("personalTask.undo"));
  } else {
    action = new Btn({.label = QStringLiteral("标记已申报"),
                      .icon = QStringLiteral("check"),
                      .onTap = [this] { markFiled(); },
                      .primary = true});
    action->setObjectName(QStringLiteral("personalTask.markFiled"));
  }
  buttons->addWidget(action);
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->addStretch(1);

  auto* frame = new PanelFrame(data_.title, data_.subtitle, body, {}, [this] { closeSheet(); });
  frame->closeButton()->setObjectName(QStringLiteral("personalTask.close"));
  bareColumn(this)->addWidget(frame);
}

// The filing time recorded is the moment of the tap.
void PersonalTaskSheet::markFiled() { change(filedMark(Clock::now())); }

void PersonalTaskSheet::undoMark() { change(undoneMark()); }

void PersonalTaskSheet::change(const TaskMark& after) {
  // Once the panel's outcome is done further taps do nothing, so a double tap cannot finish it
  // twice.
  if (outcome()->done()) {
    return;
  }
  finish({task_, after});
}

} // namespace qj
