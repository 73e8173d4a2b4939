#include "app/start_refusal.h"

#include "ui/components/notice_dialog.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace qj {

namespace {
constexpr int kCloseDelayMs = 2000;
const QString kTitle = QStringLiteral("数据目录正被使用");
const QString kButton = QStringLiteral("退出");
} // namespace

StartRefusal::StartRefusal(const QString& message, std::function<void()> ended, bool closeSoon,
                           QWidget* parent)
    : QWidget(parent), message_(message), ended_(std::move(ended)), closeSoon_(closeSoon) {
  setObjectName(QStringLiteral("StartRefusal"));
  applyTextStyle(this, appFallbackTextStyle());
}

void StartRefusal::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (opened_) {
    return;
  }
  opened_ = true;
  // The window's own close (the system's close command, QJ_CLOSE) answers the notice too,
  // instead of ending the run as if all had gone well.
  window_ = window();
  window_->installEventFilter(this);
  // Once this screen has its place in the window, so the notice centres over all of it.
  QTimer::singleShot(0, this, &StartRefusal::openNotice);
  if (closeSoon_) {
    QTimer::singleShot(kCloseDelayMs, this, [this] {
      if (window_) {
        window_->close();
      }
    });
  }
}

void StartRefusal::openNotice() {
  showNotice(this,
             {.screen = QStringLiteral("startRefusal"),
              .title = kTitle,
              .message = message_,
              .button = kButton},
             [this] { end(); });
}

void StartRefusal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintCanvas(p, rect());
}

bool StartRefusal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Close) {
    event->ignore();
    end();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void StartRefusal::end() {
  if (!ended_) {
    return;
  }
  auto ended = std::move(ended_);
  ended_ = nullptr;
  ended();
}

} // namespace qj
