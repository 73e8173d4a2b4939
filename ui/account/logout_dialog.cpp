#include "ui/account/logout_dialog.h"

#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/form_parts.h"
#include "ui/components/glass.h"
#include "ui/components/text_line.h"
#include "ui/overlay/dialog.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr qreal kWidth = 340;
constexpr qreal kRadius = 24, kBlur = 24;
const QMargins kInsets(22, 20, 22, 18);
} // namespace

LogoutQuestion::LogoutQuestion(QWidget* parent) : PanelContent<bool>(parent) {
  setObjectName(QStringLiteral("logoutDialog"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(
      new TextLine(QStringLiteral("退出登录？"), txt(16, QColor(), 0, 0, true, 600), &Skin::ink));
  column->addSpacing(8);
  column->addWidget(new WrapText(QStringLiteral("账套数据留在本机，重新登录后可以继续。"),
                                 txt(11.5, QColor(), 1.5), &Skin::muted));
  column->addSpacing(18);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  Btn::Params no;
  no.label = QStringLiteral("取消");
  no.onTap = [this] { cancel(); };
  no.small = true;
  auto* cancelBtn = new Btn(no);
  cancelBtn->setObjectName(QStringLiteral("logoutDialog.cancel"));
  buttons->addWidget(cancelBtn);
  Btn::Params yes;
  yes.label = QStringLiteral("退出");
  yes.onTap = [this] { confirm(); };
  yes.small = true;
  yes.primary = true;
  auto* confirmBtn = new Btn(yes);
  confirmBtn->setObjectName(QStringLiteral("logoutDialog.confirm"));
  buttons->addWidget(confirmBtn);
  column->addLayout(buttons);

  auto* glass = frostedCard(body, kRadius, kBlur, kInsets);
  bareColumn(this)->addWidget(glass);
}

void askLogout(QWidget* context, std::function<void(bool yes)> done) {
  showDialog(context, new LogoutQuestion, kWidth).then(context, [done](std::optional<bool> yes) {
    done(yes.value_or(false));
  });
}

} // namespace qj
