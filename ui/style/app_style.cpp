/*
 * Puts Qt's Fusion style behind a proxy that reads tooltip delay, fill and radius and scrollbar
 * width and thumb colour from currentAppTheme() at each call, so a newly applied theme takes
 * effect without a new style. Scrollbars are reduced to a thumb. subControlRect computes the thumb
 * and page rectangles, hitTestComplexControl tests points against those same rectangles, and
 * drawComplexControl paints only the thumb, so the three must stay consistent. The tooltip mask
 * and the tooltip background share one rounded path.
 */
#include "ui/style/app_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include "ui/style/style.h"

namespace qj {

namespace {

// Shortest thumb in pixels; pixelMetric also reports it for PM_ScrollBarSliderMin, so Qt and
// subControlRect agree.
constexpr int kSliderMin = 24;

bool ownsCursor(const QStyleOption* opt, const QWidget* w) {
  const QObject* o = w ? w : (opt ? opt->styleObject : nullptr);
  return o && o->property(kOwnCursorProperty).toBool();
}

QPainterPath tipShape(const QRectF& r) {
  const qreal radius = currentAppTheme().toolTipRadius;
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

} // namespace

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w,
                        QStyleHintReturn* ret) const {
  switch (hint) {
  case SH_ToolTip_WakeUpDelay:
    return currentAppTheme().toolTipDelayMs;
  case SH_LineEdit_PasswordCharacter:
    return 0x2022; // •
  case SH_ToolTip_Mask:
    // Answers only when Qt passes a mask return and an option; the rounded path is flattened to a
    // polygon so the window mask has the corners of the fill painted in drawPrimitive.
    if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(ret); mask && opt) {
      mask->region = QRegion(tipShape(opt->rect).toFillPolygon().toPolygon());
      return 1;
    }
    return 0;
  case SH_ScrollBar_ContextMenu:
    return 0;
  default:
    return QProxyStyle::styleHint(hint, opt, w, ret);
  }
}

int AppStyle::pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const {
  switch (m) {
  case PM_ScrollBarExtent:
    return currentAppTheme().scrollBarExtent;
  case PM_ScrollBarSliderMin:
    return kSliderMin;
  case PM_TextCursorWidth:
    // A widget that paints its own caret gets width 0, hiding the native one; any other widget
    // keeps Fusion's width.
    return ownsCursor(opt, w) ? 0 : QProxyStyle::pixelMetric(m, opt, w);
  case PM_ToolTipLabelFrameWidth:
    return 6;
  default:
    return QProxyStyle::pixelMetric(m, opt, w);
  }
}

void AppStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                             const QWidget* w) const {
  if (pe == PE_PanelTipLabel) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillPath(tipShape(opt->rect), currentAppTheme().toolTipFill);
    p->restore();
    return;
  }
  QProxyStyle::drawPrimitive(pe, opt, p, w);
}

// Scrollbars: no arrows and no track, only a rounded thumb.
QRect AppStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                               const QWidget* w) const {
  const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(opt);
  if (cc != CC_ScrollBar || !sb)
    return QProxyStyle::subControlRect(cc, opt, sc, w);
  const QRect r = sb->rect;
  const bool horizontal = sb->orientation == Qt::Horizontal;
  const int length = horizontal ? r.width() : r.height();
  // Taken in 64 bits so maximum minus minimum cannot overflow when the bounds lie near the int
  // limits.
  const qint64 range = qint64(sb->maximum) - sb->minimum;
  int sliderLen = length;
  if (range > 0) {
    const qint64 page = std::max(1, sb->pageStep);
    // A bar shorter than the minimum thumb gets a thumb of its own length.
    const qint64 shortest = std::min(kSliderMin, std::max(length, 0));
    // The thumb takes the visible fraction page / (range + page) of the bar: length 200, range
    // 300, page 100 gives 200*100/400 = 50, then clamped between kSliderMin and the bar length.
    sliderLen =
        int(std::clamp<qint64>(length * page / (range + page), shortest, std::max(length, 0)));
  }
  // The thumb travels over length - sliderLen pixels; upsideDown reverses the direction.
  const int pos = sliderPositionFromValue(sb->minimum, sb->maximum, sb->sliderPosition,
                                          length - sliderLen, sb->upsideDown);
  const auto span = [&](int from, int len) {
    return horizontal ? QRect(r.left() + from, r.top(), len, r.height())
                      : QRect(r.left(), r.top() + from, r.width(), len);
  };
  switch (sc) {
  case SC_ScrollBarSlider:
    return span(pos, sliderLen);
  case SC_ScrollBarSubPage:
    return span(0, pos);
  case SC_ScrollBarAddPage:
    return span(pos + sliderLen, length - pos - sliderLen);
  case SC_ScrollBarGroove:
    return r;
  default:
    // Arrow buttons and other sub-controls get an empty rectangle, so they take no room and no
    // clicks.
    return QRect();
  }
}

QStyle::SubControl AppStyle::hitTestComplexControl(ComplexControl cc,
                                                   const QStyleOptionComplex* opt, const QPoint& pt,
                                                   const QWidget* w) const {
  if (cc != CC_ScrollBar)
    return QProxyStyle::hitTestComplexControl(cc, opt, pt, w);
  // The slider is tested first; the two page areas cover the rest of the bar beside it.
  for (SubControl sc : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage})
    if (subControlRect(cc, opt, sc, w).contains(pt))
      return sc;
  return SC_None;
}

void AppStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                  const QWidget* w) const {
  const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(opt);
  if (cc != CC_ScrollBar || !sb) {
    QProxyStyle::drawComplexControl(cc, opt, p, w);
    return;
  }
  // An empty range paints nothing, though subControlRect still reports a thumb of full length.
  if (sb->maximum <= sb->minimum)
    return;
  const QRectF thumb = subControlRect(cc, opt, SC_ScrollBarSlider, w);
  const AppTheme& t = currentAppTheme();
  // Capped at half the thumb's thickness and length, so a short or thin thumb becomes a pill.
  const qreal radius = std::min({t.scrollBarRadius, thumb.width() / 2, thumb.height() / 2});
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(Qt::NoPen);
  p->setBrush(t.scrollThumb);
  p->drawRoundedRect(thumb, radius, radius);
  p->restore();
}

} // namespace qj
