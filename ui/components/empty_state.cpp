/*
 * Stacks an icon tile, a title, an optional hint and an optional button in a centred column. Equal
 * stretches above and below keep the group in the middle of the available height. Colours and text
 * styles are read from the current Skin when the state is built.
 */
#include "ui/components/empty_state.h"
#include "ui/components/bare_column.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/components/btn.h"
#include "ui/components/text_line.h"
#include "ui/icons.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {

class IconTile : public QWidget {
public:
  IconTile(const QString& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    setFixedSize(56, 56);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(superellipse(QRectF(rect()), 18), col(k.subtle));
    // A 24-px icon placed 16 px from each side sits centred in the 56-px tile.
    paintIcon(p, icon_, QRectF(16, 16, 24, 24), col(k.muted));
  }

private:
  QString icon_;
};

} // namespace

EmptyState::EmptyState(const QString& icon, const QString& title, const QString& hint, Btn* action,
                       QWidget* parent)
    : QWidget(parent) {
  const Skin& k = Skin::cur();
  auto* column = bareColumn(this);
  column->addStretch(1);
  column->addWidget(new IconTile(icon, this), 0, Qt::AlignHCenter);
  column->addSpacing(14);
  auto* titleLine = new TextLine(title, txt(13.5, col(k.sub), 0, 0, true, 500), &Skin::sub, this);
  titleLine->setAlignment(Qt::AlignCenter);
  column->addWidget(titleLine, 0, Qt::AlignHCenter);
  // With no hint, both its line and the 4-px space above it are left out.
  if (!hint.isEmpty()) {
    column->addSpacing(4);
    auto* hintLine = new TextLine(hint, txt(11.5, col(k.muted)), &Skin::muted, this);
    hintLine->setAlignment(Qt::AlignCenter);
    column->addWidget(hintLine, 0, Qt::AlignHCenter);
  }
  if (action) {
    column->addSpacing(14);
    // Reparenting makes the state the button's owner, so the button is destroyed along with it.
    action->setParent(this);
    column->addWidget(action, 0, Qt::AlignHCenter);
  }
  column->addStretch(1);
}

} // namespace qj
