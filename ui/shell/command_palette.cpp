/*
 * Shows a search glyph and a query field over a divider and a list of PaletteRows, all inside a
 * Glass card. Each text change runs fill. fill deletes the rows, rebuilds them from paletteMatches
 * for the book and the query, fixes the list height and asks the enclosing DialogLayer to refit.
 * Tapping a row calls choose, which finishes the panel with that row's page. Escape closes it with
 * no result.
 */
#include "ui/shell/command_palette.h"

#include "core/pages/command_palette.h"
#include "ui/components/app_field.h"
#include "ui/components/bare_column.h"
#include "ui/components/glass.h"
#include "ui/components/pointer_tracker.h"
#include "ui/components/thin_divider.h"
#include "ui/icons.h"
#include "ui/overlay/dialog.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr qreal kRadius = 24, kBlur = 24;
constexpr int kInsets = 14;
constexpr qreal kIcon = 17;
constexpr qreal kQuerySize = 14;
constexpr int kFieldHeight = 36;
constexpr int kRuleGap = 6;
constexpr int kRuleDivider = 1;
constexpr int kRowHeight = 36;
constexpr qreal kRowPadX = 10;
constexpr qreal kNameGap = 8;

class SearchGlyph : public QWidget {
public:
  // The glyph is as tall as the field, so the icon centred in paintEvent lines up with the query
  // text.
  SearchGlyph() { setFixedSize(int(kIcon) + 2, kFieldHeight); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QStringLiteral("search"), QRectF(0, (height() - kIcon) / 2, kIcon, kIcon),
              col(Skin::cur().muted));
  }
};

// One page: its name and, 8 further, its description. No hover or press highlight.
class PaletteRow : public QWidget {
public:
  PaletteRow(const PaletteEntry& e, std::function<void()> onTap) : entry_(e) {
    // The object name carries the page index; for example, page 3 gives "palette.choose.3".
    setObjectName(QStringLiteral("palette.choose.%1").arg(e.page));
    setFixedHeight(kRowHeight);
    setCursor(Qt::PointingHandCursor);
    auto* pointer = new PointerTracker(this);
    pointer->onTap = std::move(onTap);
  }
  int page() const { return entry_.page; }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    const TextStyle name = txt(12.5, col(k.ink)).withWeight(500);
    const TextStyle desc = txt(10.5, col(k.muted));
    const qreal nameW = textWidth(name, entry_.name);
    // The name's rectangle is its measured width plus 1, so the name is never squeezed. The
    // description starts kNameGap after it and runs up to the right padding.
    drawText(p, QRectF(kRowPadX, 0, nameW + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
             entry_.name, name);
    const qreal x = kRowPadX + nameW + kNameGap;
    drawText(p, QRectF(x, 0, width() - x - kRowPadX, height()), Qt::AlignLeft | Qt::AlignVCenter,
             entry_.description, desc);
  }

private:
  PaletteEntry entry_;
};

} // namespace

CommandPalette::CommandPalette(BookMode book, QWidget* parent)
    : PanelContent<int>(parent), book_(book), field_(new FieldLineEdit), rows_(new QWidget) {
  setObjectName(QStringLiteral("palette"));
  auto* body = new QWidget;
  auto* column = bareColumn(body);

  auto* line = new QHBoxLayout;
  line->setContentsMargins(kRowPadX - 2, 0, kRowPadX, 0);
  line->setSpacing(8);
  line->addWidget(new SearchGlyph);
  field_->setObjectName(QStringLiteral("palette.query"));
  field_->setFrame(false);
  field_->setPlaceholderText(QStringLiteral("去…"));
  field_->setFixedHeight(kFieldHeight);
  applyTextStyle(field_, txt(kQuerySize));
  field_->setAttribute(Qt::WA_MacShowFocusRect, false);
  field_->setStyleSheet(QStringLiteral("background: transparent;"));
  line->addWidget(field_, 1);
  column->addLayout(line);
  column->addWidget(new ThinDivider(kRuleDivider));
  column->addSpacing(kRuleGap);
  // Gives rows_ its layout. fill dereferences rows_->layout(), so this must run before the fill()
  // at the end of the constructor.
  bareColumn(rows_);
  column->addWidget(rows_);

  auto* glass = new Glass(
      {kRadius, kBlur, QMargins(kInsets, kInsets, kInsets, kInsets), true, std::nullopt, true},
      body);
  bareColumn(this)->addWidget(glass);

  connect(field_, &QLineEdit::textChanged, this, [this] { fill(); });
  fill();
}

QList<int> CommandPalette::listed() const {
  QList<int> out;
  // Only direct children that are PaletteRows count. fill deletes old rows at once, so only the
  // current matches are found.
  for (QWidget* w : rows_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* r = dynamic_cast<PaletteRow*>(w)) {
      out << r->page();
    }
  }
  return out;
}

void CommandPalette::fill() {
  QLayout* rows = rows_->layout();
  // takeAt(0) empties the layout one item at a time, deleting each row widget immediately rather
  // than later.
  while (QLayoutItem* item = rows->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const PaletteEntry& e : paletteMatches(book_, field_->text())) {
    rows->addWidget(new PaletteRow(e, [this, page = e.page] { choose(page); }));
  }
  // With 4 matches the list is 144 px high; with no matches it is 0 px high.
  rows_->setFixedHeight(rows->count() * kRowHeight);
  updateGeometry();
  // The card grows and shrinks with the list.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* layer = qobject_cast<DialogLayer*>(w)) {
      layer->fitContent();
      break;
    }
  }
}

QSize CommandPalette::sizeHint() const {
  const int rows = rows_->layout() ? rows_->layout()->count() : 0;
  // With 4 rows: 28 + 36 + 1 + 6 + 144 = 215 px.
  return QSize(int(kWidth),
               2 * kInsets + kFieldHeight + kRuleDivider + kRuleGap + rows * kRowHeight);
}

void CommandPalette::showEvent(QShowEvent* e) {
  PanelContent<int>::showEvent(e);
  // focused_ limits the deferred focus to the first show, so later shows leave focus where it is.
  if (!focused_) {
    focused_ = true;
    // After the first frame, so the field is really on screen.
    QTimer::singleShot(0, field_, [f = field_] { f->setFocus(Qt::OtherFocusReason); });
  }
}

void CommandPalette::keyPressEvent(QKeyEvent* e) {
  // Escape closes the palette and is not passed on; other keys go to the base class.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  PanelContent<int>::keyPressEvent(e);
}

} // namespace qj
