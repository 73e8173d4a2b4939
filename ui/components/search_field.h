#pragma once
// A one-line search field: a rounded box with a search icon in front of the text.
#include <QWidget>
#include <functional>

namespace qj {

class FieldLineEdit;

class SearchField : public QWidget {
  Q_OBJECT
public:
  SearchField(const QString& placeholder, std::function<void(const QString&)> onChanged,
              QWidget* parent = nullptr);
  FieldLineEdit* edit() const { return edit_; }
  QString text() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  FieldLineEdit* edit_;
};

} // namespace qj
