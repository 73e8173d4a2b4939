/*
 * Draws a search box. The widget paints a rounded superellipse and a search icon, and a
 * FieldLineEdit laid out to the right of the icon holds the text. Every text change goes on to
 * `onChanged`, and focus given to the widget passes to the edit.
 */
#include "ui/components/search_field.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/components/app_field.h"
#include "ui/icons.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr int kHeight = 34;
constexpr qreal kRadius = 12;
constexpr int kPadLeft = 10, kPadRight = 10;
constexpr qreal kIcon = 15;
constexpr int kIconGap = 6;
} // namespace

SearchField::SearchField(const QString& placeholder, std::function<void(const QString&)> onChanged,
                         QWidget* parent)
    : QWidget(parent), edit_(new FieldLineEdit(this)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::IBeamCursor);
  edit_->setPlaceholderText(placeholder);
  applyTextStyle(edit_, txt(12.5, col(Skin::cur().ink)));
  auto* row = new QHBoxLayout(this);
  // The left margin clears the icon: 10 + 15 + 6 = 31 pixels.
  row->setContentsMargins(kPadLeft + int(kIcon) + kIconGap, 0, kPadRight, 0);
  row->addWidget(edit_);
  connect(edit_, &QLineEdit::textChanged, this,
          [onChanged = std::move(onChanged)](const QString& t) {
            if (onChanged) {
              onChanged(t);
            }
          });
  setFocusProxy(edit_);
}

QString SearchField::text() const { return edit_->text(); }

// The height is fixed to match the vertical Fixed policy; 200 is only the preferred width.
QSize SearchField::sizeHint() const { return QSize(200, kHeight); }

void SearchField::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The shape is inset by half a pixel so the 1-pixel border falls on whole pixels.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = superellipse(r, kRadius);
  p.fillPath(shape, k.dark ? withOpacity(0xFFFFFFFF, 0.06) : withOpacity(0xFFFFFFFF, 0.6));
  p.setPen(QPen(col(k.line), 1));
  p.drawPath(shape);
  paintIcon(p, QStringLiteral("search"), QRectF(kPadLeft, (height() - kIcon) / 2.0, kIcon, kIcon),
            col(k.muted));
}

} // namespace qj
