#pragma once
// A row of the account page (icon, label, value or a control, chevron when it acts) and the
// switch that shows the dark flag.

#include <QWidget>

#include <functional>
#include <optional>

namespace qj {

class Anim;
class PointerTracker;

class AccountSwitch : public QWidget {
  Q_OBJECT
public:
  // `onChange` gets the inverted value on a tap; none: the switch only shows.
  AccountSwitch(bool on, std::function<void(bool)> onChange = {}, QWidget* parent = nullptr);
  bool isOn() const { return on_; }
  void setOn(bool on);
  // 0 off .. 1 on, as drawn now.
  qreal position() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool on_;
  PointerTracker* pointer_;
  Anim* slide_;
};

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
