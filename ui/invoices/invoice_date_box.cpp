/*
 * Builds the invoice editor's date control: a caption line over a private DateFace widget that
 * paints a rounded box with the date text on the left and a calendar icon on the right. The face
 * holds the date string itself. InvoiceDateBox reaches that string by casting box_ back to
 * DateFace, so nothing shows until setDate is called, and each call repaints. Taps on the face go
 * straight to the constructor's callback through a PointerTracker.
 */
#include "ui/invoices/invoice_date_box.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/components/bare_column.h"
#include "ui/components/pointer_tracker.h"
#include "ui/components/text_line.h"
#include "ui/icons.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {
// As the kit's fields, so the box lines up with the number field beside it.
constexpr qreal kRadius = 14;
constexpr int kCaptionGap = 6;
constexpr int kPadX = 14, kPadY = 10;
constexpr qreal kIcon = 16;
constexpr qreal kText = 13.5;

class DateFace : public QWidget {
public:
  DateFace(std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), pointer_(new PointerTracker(this)) {
    setObjectName(QStringLiteral("invoiceEditor.date"));
    setCursor(Qt::PointingHandCursor);
    // The height is the text's line box rounded up plus the padding above and below; the editor
    // may later set its own height to match the number field.
    setFixedHeight(int(std::ceil(txt(kText).lineBox())) + 2 * kPadY);
    pointer_->onTap = std::move(onTap);
    // Hover changes only the border colour, so a repaint is all it needs.
    pointer_->onHover = [this](bool) { update(); };
  }
  QString date;

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-unit inset keeps the 1-unit outline inside the widget's rectangle.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = superellipse(r, kRadius);
    p.fillPath(shape, k.dark ? withOpacity(k.surface, 0.6) : withOpacity(0xFFFFFFFF, 0.6));
    // The border turns from the line colour to the sub colour while the pointer is over the box.
    p.setPen(QPen(col(pointer_->hover() ? k.sub : k.line), 1));
    p.drawPath(shape);
    drawText(p, QRectF(kPadX + 2, 0, width() - 2 * kPadX - kIcon, height()),
             Qt::AlignLeft | Qt::AlignVCenter, date, txt(kText, col(k.ink)));
    paintIcon(p, QStringLiteral("calendar"),
              QRectF(width() - kPadX - kIcon, (height() - kIcon) / 2, kIcon, kIcon), col(k.muted));
  }

private:
  PointerTracker* pointer_;
};
} // namespace

InvoiceDateBox::InvoiceDateBox(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), box_(new DateFace(std::move(onTap), this)) {
  const Skin& k = Skin::cur();
  auto* column = bareColumn(this, kCaptionGap);
  column->addWidget(
      new TextLine(QStringLiteral("开票日期"), txt(11.5, col(k.muted), 1.3), &Skin::muted, this));
  column->addWidget(box_);
}

// box_ is always the DateFace made in the constructor, so the static cast holds; the same holds in
// setDate.
QString InvoiceDateBox::date() const { return static_cast<DateFace*>(box_)->date; }

void InvoiceDateBox::setDate(const QString& date) {
  auto* face = static_cast<DateFace*>(box_);
  face->date = date;
  face->update();
}

} // namespace qj
