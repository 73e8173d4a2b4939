/*
 * Holds the pieces the update dialogs share: the frosted card, a button factory and the
 * release-notes box.
 */
#include "ui/update/update_parts.h"

#include "ui/components/card.h"
#include "ui/components/glass.h"
#include "ui/components/wrap_text.h"
#include "ui/style/style.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qj {

// Radius 26, blur 0, and padding of 22/20/22/18 pixels around the body.
Glass* updateGlass(QWidget* body) { return frostedCard(body, 26, 0, QMargins(22, 20, 22, 18)); }

Btn* updateButton(const QString& objectName, Btn::Params params) {
  // Every button built here is small, whatever the caller set in `params`.
  params.small = true;
  auto* b = new Btn(std::move(params));
  b->setObjectName(objectName);
  return b;
}

NotesBox::NotesBox(const QString& notes, QWidget* parent) : QWidget(parent) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(12, 10, 12, 10);
  // Plain text: the notes come from the update site.
  l->addWidget(new WrapText(notes, txt(11, QColor(), 1.6), &Skin::sub));
}

// Paints only the 12-pixel rounded subtle fill; the `WrapText` child draws the notes on top.
void NotesBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(col(Skin::cur().subtle));
  p.drawRoundedRect(QRectF(rect()), 12, 12);
}

} // namespace qj
