/*
 * Lays the given title out as one centred, muted text line at size 15, and keeps the title for
 * title().
 */
#include "ui/shell/placeholder_page.h"

#include "ui/components/text_line.h"

#include <QVBoxLayout>

namespace qj {

namespace {
constexpr qreal kTitleSize = 15;
}

PlaceholderPage::PlaceholderPage(const QString& title, QWidget* parent)
    : QWidget(parent), title_(title) {
  setObjectName(QStringLiteral("PlaceholderPage"));
  auto* lay = new QVBoxLayout(this);
  auto* text = new TextLine(title, txt(kTitleSize, QColor(), 0, 0, true, 500), &Skin::muted, this);
  text->setAlignment(Qt::AlignCenter);
  lay->addWidget(text, 0, Qt::AlignCenter);
}

} // namespace qj
