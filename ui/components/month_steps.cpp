/*
 * Builds a page's month stepper into a horizontal bar, from left to right: a back StepButton, a
 * centred label of fixed width and a forward StepButton, each named after `screen`. The label
 * starts empty and is returned so the page can write the month into it.
 */
#include "ui/components/month_steps.h"

#include <QHBoxLayout>

#include "ui/components/step_button.h"
#include "ui/components/text_line.h"
#include "ui/style/style.h"

namespace qj {

TextLine* addMonthSteps(QHBoxLayout* bar, const QString& screen, std::function<void()> back,
                        std::function<void()> on, MonthStepsLook look) {
  auto* prev = new StepButton(false, std::move(back));
  prev->setObjectName(screen + QStringLiteral(".prevMonth"));
  bar->addWidget(prev);
  // The first colour comes from the current skin; &Skin::ink lets the label follow later palette
  // changes.
  auto* label =
      new TextLine(QString(), txt(look.size, col(Skin::cur().ink), 0, 0, true, 600), &Skin::ink);
  label->setObjectName(screen + QStringLiteral(".month"));
  label->setAlignment(Qt::AlignCenter);
  label->setFixedWidth(look.labelWidth);
  bar->addWidget(label);
  auto* next = new StepButton(true, std::move(on));
  next->setObjectName(screen + QStringLiteral(".nextMonth"));
  bar->addWidget(next);
  return label;
}

} // namespace qj
