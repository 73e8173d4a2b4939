#pragma once
// The opening-balances panel: one amount per balance-sheet leaf account on its normal side,
// the debit and credit totals and whether they agree. Saving replaces the store's opening
// balances; closing with the frame's button drops every edit.

#include "core/pages/opening_panel.h"
#include "ui/components/app_field.h"
#include "ui/overlay/panel.h"

#include <QHash>

#include <variant>

class QHBoxLayout;

namespace qj {

class AppStore;
class Tag;
class TextLine;

// The amount field of a row: figures at the right on a faint fill, "0.00" while empty; red
// while its text is no amount the panel can save.
class OpeningAmountEdit : public FieldLineEdit {
  Q_OBJECT
public:
  explicit OpeningAmountEdit(QWidget* parent = nullptr);
  void setMarked(bool on);
  bool marked() const { return marked_; }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  bool marked_ = false;
};

class OpeningPanel : public PanelContent<std::monostate> {
  Q_OBJECT
public:
  explicit OpeningPanel(AppStore& store, QWidget* parent = nullptr);

  const OpeningPanelData& data() const { return data_; }
  OpeningAmountEdit* field(const QString& code) const { return fields_.value(code); }

  // The user's actions.
  void editAmount(const QString& code, const QString& text);
  void save();
  void closePanel();

private:
  void rebuild();

  AppStore& store_;
  QHash<QString, QString> texts_; // every leaf account's text, as typed
  OpeningPanelData data_;
  QHash<QString, OpeningAmountEdit*> fields_;
  TextLine* debitTotal_;
  TextLine* creditTotal_;
  Tag* tag_ = nullptr;
  QHBoxLayout* footer_;
  TextLine* error_;
};

} // namespace qj
