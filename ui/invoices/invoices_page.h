#pragma once
// The invoices page: sales or purchase invoices, one direction at a time, with four summary
// cards, a search by number or party, a voucher per invoice, the invoice book export and the
// way into the invoice editor.
#include <QList>
#include <QWidget>
#include <memory>

#include "core/pages/invoices_page.h"
#include "ui/components/rows_or_empty.h"
#include "ui/shell/app_services.h"

namespace qj {

class AppStore;
class InvoiceStatCard;
class ListPageFrame;
class SearchField;
class Segmented;
class TextLine;

class InvoicesPage : public QWidget {
  Q_OBJECT
public:
  explicit InvoicesPage(AppStore& store, const AppServices& services = {},
                        QWidget* parent = nullptr);

  const InvoicesView& view() const { return view_; }
  const InvoicesPageData& data() const { return data_; }
  LazyRows* rows() const { return body_->rows(); }
  const QList<InvoiceStatCard*>& cards() const { return cards_; }

  // Recomputes what the page shows from the store and lays it out.
  void rebuild();

  // The user's actions.
  void showTab(int tab);
  void searchInvoices(const QString& query);
  void addInvoice();
  void openInvoice(const std::shared_ptr<Invoice>& invoice);
  void makeVoucher(const std::shared_ptr<Invoice>& invoice);
  void exportBook();

private:
  QWidget* makeRow(int index);
  QWidget* makeEmptyState();
  void showEditor(std::shared_ptr<Invoice> invoice);

  AppStore& store_;
  Desktop* desktop_; // opens the folder of what is exported; null: nothing is opened
  InvoicesView view_;
  InvoicesPageData data_;
  QList<InvoiceStatCard*> cards_;
  ListPageFrame* frame_;
  Segmented* tabs_;
  SearchField* search_;
  RowsOrEmpty* body_;
  QWidget* noteArrow_;
  TextLine* note_;
};

} // namespace qj
