#pragma once
// The voucher editor's account picker: the leaf accounts grouped by category and narrowed by a
// search text. Closes with the tapped account's code, or without a value when the barrier is
// tapped.
#include "ui/overlay/panel.h"

#include "core/pages/voucher_pickers.h"

class QVBoxLayout;

class QScrollArea;
class QSpacerItem;
class QWheelEvent;

namespace qj {

class AppStore;
class SearchField;

class AccountPicker : public PanelContent<QString> {
  Q_OBJECT
public:
  AccountPicker(const AppStore& store, const QString& current, QWidget* parent = nullptr);

  const QList<AccountGroup>& groups() const { return groups_; }
  SearchField* search() const { return search_; }
  QSize sizeHint() const override;

  // The user's actions.
  void searchAccounts(const QString& query);
  void pickAccount(const QString& code);

protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  void rebuild();
  void wheelByRows(const QWheelEvent* e);

  const AppStore& store_;
  QString current_;
  QString query_;
  QList<AccountGroup> groups_;
  SearchField* search_;
  QWidget* list_;
  QVBoxLayout* listColumn_;
  QScrollArea* scroll_ = nullptr;
  QSpacerItem* foot_ = nullptr; // under the list, so that it rests on a whole row
  int wheelAngle_ = 0;          // of a wheel turn not yet a whole row
};

} // namespace qj
