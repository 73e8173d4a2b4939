/*
 * Lays out the question dialog: a title, a wrapped warning and an answer row whose answer and
 * cancel callbacks finish the panel with true or false. The texts take their colours from the Skin
 * roles passed with them.
 */
#include "ui/personal_settings/demo_question.h"

#include <QVBoxLayout>

#include "ui/components/answer_row.h"
#include "ui/components/bare_column.h"
#include "ui/components/card.h"
#include "ui/components/glass.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/style/style.h"

namespace qj {

PersonalDemoQuestion::PersonalDemoQuestion(QWidget* parent) : PanelContent<bool>(parent) {
  setObjectName(QStringLiteral("personalDemo"));
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  column->addWidget(new TextLine(QStringLiteral("载入演示流水？"),
                                 txt(16, QColor(), 0, 0, true, 600), &Skin::ink));
  column->addSpacing(8);
  column->addWidget(
      new WrapText(QStringLiteral("会用 2026 年示例流水替换当前个人账，企业账不受影响。"),
                   txt(12, QColor(), 1.5), &Skin::muted));
  column->addSpacing(18);
  column->addLayout(answerRow({.screen = QStringLiteral("personalDemo"),
                               .answer = QStringLiteral("确定"),
                               .answerAction = QStringLiteral("confirm"),
                               .onCancel = [this] { cancel(); },
                               .onAnswer = [this] { confirm(); }}));

  // The body sits inside one dialog card, the only widget in this panel's column.
  bareColumn(this)->addWidget(dialogCard(body));
}

} // namespace qj
