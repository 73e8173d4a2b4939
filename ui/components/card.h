#pragma once
// The two frosted cards screens are built of: a page's card (translucent, its backdrop blurred)
// and the strong, shadowed card of a form, a dialog or a question.

#include <QGradient>
#include <QMargins>
#include <optional>

class QWidget;

namespace qj {

class Glass;

// A page's card; the defaults are the look most pages share.
struct CardLook {
  qreal radius = 26;
  qreal blur = 18;
  QMargins insets = {};
};

// `body` in a page card; `gradient` fills the card instead of the glass colour.
Glass* pageCard(QWidget* body, const CardLook& look = {},
                std::optional<QLinearGradient> gradient = std::nullopt);

// The frosted card of a form or a question: strong glass with a shadow, holding `body`.
Glass* frostedCard(QWidget* body, qreal radius, qreal blur, const QMargins& insets);

// The frosted card of a small centred dialog (a question, a notice, a short form).
Glass* dialogCard(QWidget* body);

} // namespace qj
