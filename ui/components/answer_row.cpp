/*
 * Builds the foot row of a question dialog. A leading stretch pushes both buttons to the right,
 * and cancel is added first, so the filled answer button ends up at the far right.
 */
#include "ui/components/answer_row.h"

#include "ui/components/btn.h"

#include <QHBoxLayout>

namespace qj {

QHBoxLayout* answerRow(const AnswerRow& row) {
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  auto* no = new Btn({.label = QStringLiteral("取消"), .onTap = row.onCancel, .small = true});
  no->setObjectName(row.screen + QStringLiteral(".cancel"));
  buttons->addWidget(no);
  auto* yes = new Btn({.label = row.answer, .onTap = row.onAnswer, .primary = true, .small = true});
  yes->setObjectName(row.screen + '.' + row.answerAction);
  buttons->addWidget(yes);
  return buttons;
}

} // namespace qj
