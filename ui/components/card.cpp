/*
 * Factories for the glass cards that pages are built from. A page card takes its look and an
 * optional gradient, a frosted card is strong glass with a shadow, and a dialog card is a frosted
 * card with fixed values.
 */
#include "ui/components/card.h"

#include "ui/components/glass.h"

namespace qj {

Glass* pageCard(QWidget* body, const CardLook& look, std::optional<QLinearGradient> gradient) {
  return new Glass({.radius = look.radius,
                    .blur = look.blur,
                    .insets = look.insets,
                    .gradient = std::move(gradient)},
                   body);
}

Glass* frostedCard(QWidget* body, qreal radius, qreal blur, const QMargins& insets) {
  Glass::Params card;
  card.radius = radius;
  card.blur = blur;
  card.insets = insets;
  card.strong = true;
  card.shadow = true;
  return new Glass(card, body);
}

Glass* dialogCard(QWidget* body) {
  constexpr qreal kRadius = 24, kBlur = 24;
  return frostedCard(body, kRadius, kBlur, QMargins(22, 20, 22, 18));
}

} // namespace qj
