#pragma once
// The full-width primary button of a form, with its busy spinner.

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>

namespace qj {

class Anim;
class PointerTracker;

// The form's primary button: full width, `ink` fill, the label or a spinner while busy.
class SubmitButton : public QWidget {
  Q_OBJECT
public:
  SubmitButton(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);
  void setBusy(bool busy);
  bool busy() const { return busy_; }
  QString label() const { return label_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString label_;
  bool busy_ = false;
  PointerTracker* pointer_;
  Anim* fade_; // 0: label, 1: spinner
  Anim* spin_;
  QElapsedTimer spinTime_;
};

} // namespace qj
