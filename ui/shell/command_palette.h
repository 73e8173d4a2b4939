#pragma once
// The command palette: a query field over the pages of the current book; choosing an entry
// closes it with that page's index. Enter chooses nothing; Escape or a tap beside it closes
// it without a choice.

#include "core/books/enums.h"
#include "ui/overlay/panel.h"

namespace qj {

class FieldLineEdit;

class CommandPalette : public PanelContent<int> {
  Q_OBJECT
public:
  static constexpr qreal kWidth = 460;
  static constexpr qreal kBarrier = 0.18;

  explicit CommandPalette(BookMode book, QWidget* parent = nullptr);

  FieldLineEdit* field() const { return field_; }
  // The pages listed for the query now, in list order.
  QList<int> listed() const;
  // Bound to each entry, "palette.choose.<page>".
  void choose(int page) { finish(page); }
  // The card's height follows the list at once, not a turn of the event loop later.
  QSize sizeHint() const override;

protected:
  void showEvent(QShowEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

private:
  void fill();

  BookMode book_;
  FieldLineEdit* field_;
  QWidget* rows_;
  bool focused_ = false;
};

} // namespace qj
