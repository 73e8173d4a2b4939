/*
 * Lays out a heading row: a title line, an optional rounded hint pill, and an optional trailing
 * widget pushed to the right by a stretch. The pill is a private widget that sizes itself from its
 * text and paints a capsule behind it. The hint also becomes the whole row's tooltip.
 */
#include "ui/components/section_title.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/components/text_line.h"
#include "ui/style/style.h"

namespace qj {

namespace {

constexpr int kGap = 8;

class HintPill : public QWidget {
public:
  HintPill(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const TextStyle s = style();
    // The width adds 14 pixels of horizontal padding to the text, and the height adds 4 to the
    // text's line box.
    return QSize(int(std::ceil(textWidth(s, text_))) + 14, int(std::ceil(s.lineBox())) + 4);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(col(Skin::cur().subtle));
    // A corner radius of half the height rounds the ends fully.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    drawText(p, r, Qt::AlignCenter, text_, style());
  }

private:
  static TextStyle style() { return txt(11, col(Skin::cur().muted)); }
  QString text_;
};

} // namespace

SectionTitle::SectionTitle(const QString& title, const QString& hint, QWidget* trailing,
                           QWidget* parent)
    : QWidget(parent), hint_(hint) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  title_ = new TextLine(title, txt(15, col(Skin::cur().ink), 1.2, 0, true, 600), &Skin::ink, this);
  row->addWidget(title_, 0, Qt::AlignVCenter);
  row->addSpacing(kGap);
  // An empty hint adds no pill and no tooltip, but the gap after the title stays.
  if (!hint.isEmpty()) {
    pill_ = new HintPill(hint, this);
    pill_->setObjectName(QStringLiteral("sectionHint"));
    row->addWidget(pill_, 0, Qt::AlignVCenter);
    setToolTip(hint);
  }
  row->addStretch(1);
  if (trailing)
    row->addWidget(trailing, 0, Qt::AlignVCenter);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString SectionTitle::title() const { return title_->text(); }

} // namespace qj
