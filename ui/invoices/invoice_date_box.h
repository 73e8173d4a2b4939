#pragma once
// The invoice editor's date: the caption "开票日期" over a box like a field's, showing the date
// and a calendar icon; a tap on the box opens the date picker.
#include <QWidget>
#include <functional>

namespace qj {

class PointerTracker;

class InvoiceDateBox : public QWidget {
  Q_OBJECT
public:
  explicit InvoiceDateBox(std::function<void()> onTap, QWidget* parent = nullptr);

  QString date() const;
  void setDate(const QString& date);
  QWidget* box() const { return box_; }

private:
  QWidget* box_;
};

} // namespace qj
