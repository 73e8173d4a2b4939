#pragma once
// The voucher list: one month of vouchers, one row per line, with month steps, a search box,
// the balance pill, the footer sums and the way into the voucher editor.
#include <QWidget>
#include <memory>

#include "core/pages/vouchers_page.h"
#include "ui/components/list_page_frame.h"
#include "ui/components/rows_or_empty.h"

namespace qj {

class AppStore;
class BalancePill;
class SearchField;
class TextLine;

class VouchersPage : public QWidget {
  Q_OBJECT
public:
  explicit VouchersPage(AppStore& store, QWidget* parent = nullptr);

  const VouchersView& view() const { return view_; }
  const VouchersPageData& data() const { return data_; }
  LazyRows* rows() const { return body_->rows(); }

  // Recomputes what the page shows from the store and lays it out. The rows stay where they
  // were scrolled (the editor closing); the month steps and the search start at the top.
  void rebuild(RowsAt at = RowsAt::kept);

  // The user's actions.
  void showPreviousMonth() { frame_->stepMonth(-1); }
  void showNextMonth() { frame_->stepMonth(1); }
  void searchVouchers(const QString& query);
  void addVoucher();
  void openVoucher(const std::shared_ptr<Voucher>& voucher, bool isNew);

private:
  QWidget* makeRow(int index);
  QWidget* makeEmptyState();

  AppStore& store_;
  VouchersView view_;
  VouchersPageData data_;
  ListPageFrame* frame_;
  TextLine* month_;
  SearchField* search_;
  BalancePill* pill_;
  RowsOrEmpty* body_;
  TextLine* count_;
  TextLine* debitTotal_;
  TextLine* creditTotal_;
};

} // namespace qj
