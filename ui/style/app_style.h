#pragma once
// The application style: Fusion with the theme's tooltips, thin scrollbars and password dots.
#include <QProxyStyle>

namespace qj {

// Widgets that draw their own text cursor set this property to true; the style then gives them
// a cursor width of 0.
inline constexpr const char* kOwnCursorProperty = "qjOwnCursor";

class AppStyle : public QProxyStyle {
  Q_OBJECT
public:
  AppStyle();

  int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w,
                QStyleHintReturn* ret) const override;
  int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override;
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                     const QWidget* w) const override;
  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                          const QWidget* w) const override;
  QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                       const QWidget* w) const override;
  SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt,
                                   const QPoint& pt, const QWidget* w) const override;
};

} // namespace qj
