#pragma once
// One summary card of the invoices page: a dot in the card's colour, a caption, a small text at
// the right and the figure under them, drawn on a glass card.
#include <QWidget>

#include "core/base/theme.h"

namespace qj {

class InvoiceStatCard : public QWidget {
  Q_OBJECT
public:
  // `dot`: a fixed colour, or (0) the Skin role `role` read at paint time.
  InvoiceStatCard(const QString& caption, Argb dot, Argb Skin::*role = nullptr,
                  QWidget* parent = nullptr);

  void setTexts(const QString& figure, const QString& small);
  QString caption() const { return caption_; }
  QString figure() const { return figure_; }
  QString small() const { return small_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString caption_;
  QString figure_;
  QString small_;
  Argb dot_;
  Argb Skin::*role_;
};

} // namespace qj
