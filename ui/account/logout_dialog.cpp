/*
 * A confirmation panel that resolves to a bool: a title, a wrapped note and an answer row whose
 * buttons call confirm or cancel, all inside a dialog card. askLogout shows it at a fixed width
 * and turns the panel's optional result into a plain yes or no for its caller.
 */
#include "ui/account/logout_dialog.h"

#include "ui/components/answer_row.h"
#include "ui/components/bare_column.h"
#include "ui/components/card.h"
#include "ui/components/glass.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/overlay/dialog.h"
#include "ui/style/style.h"

#include <QVBoxLayout>

namespace qj {

namespace {
constexpr qreal kWidth = 340;
} // namespace

LogoutQuestion::LogoutQuestion(QWidget* parent) : PanelContent<bool>(parent) {
  setObjectName(QStringLiteral("logoutDialog"));
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  column->addWidget(
      new TextLine(QStringLiteral("退出登录？"), txt(16, QColor(), 0, 0, true, 600), &Skin::ink));
  column->addSpacing(8);
  column->addWidget(new WrapText(QStringLiteral("账套数据留在本机，重新登录后可以继续。"),
                                 txt(11.5, QColor(), 1.5), &Skin::muted));
  column->addSpacing(18);
  // The buttons are named logoutDialog.cancel and logoutDialog.confirm.
  column->addLayout(answerRow({.screen = QStringLiteral("logoutDialog"),
                               .answer = QStringLiteral("退出"),
                               .answerAction = QStringLiteral("confirm"),
                               .onCancel = [this] { cancel(); },
                               .onAnswer = [this] { confirm(); }}));

  auto* glass = dialogCard(body);
  bareColumn(this)->addWidget(glass);
}

void askLogout(QWidget* context, std::function<void(bool yes)> done) {
  // An empty result, a dialog closed without an answer, counts as no. The continuation is tied to
  // context.
  showDialog(context, new LogoutQuestion, kWidth).then(context, [done](std::optional<bool> yes) {
    done(yes.value_or(false));
  });
}

} // namespace qj
