#pragma once
// A row of the account page (icon, label, value or a control, chevron when it acts).

#include <QWidget>

#include <functional>
#include <optional>

namespace qj {

class Anim;
class PointerTracker;

class AccountRowWidget : public QWidget {
  Q_OBJECT
public:
  struct Params {
    QString icon;
    QString label;
    std::optional<QString> value;
    QWidget* trailing = nullptr; // taken by the row
    std::function<void()> action;
    bool danger = false;
  };
  explicit AccountRowWidget(Params p, QWidget* parent = nullptr);

  bool hover() const;
  QString label() const { return p_.label; }
  std::optional<QString> value() const { return p_.value; }
  void setValue(std::optional<QString> v);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  Params p_;
  PointerTracker* pointer_;
  Anim* hoverAnim_;
};

} // namespace qj
