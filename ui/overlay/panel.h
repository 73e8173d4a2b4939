#pragma once
// Side panels: a screen part sliding in from the right over a dimmed backdrop, closed by its own
// controls with or without a value.
#include <QPointer>
#include <QWidget>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qj {

class Anim;

inline constexpr qreal kPanelWidth = 660;
inline constexpr int kPanelTransitionMs = 280;

// The outcome of one panel, shared by the layer and its caller.
struct PanelOutcome {
  bool done = false;
  std::any value; // empty: closed without a value
  std::vector<std::function<void()>> waiters;

  void complete(std::any v);
};

// The pending result of showPanel: completes once, when the panel is popped.
template <class T> class PanelResult {
public:
  explicit PanelResult(std::shared_ptr<PanelOutcome> o) : o_(std::move(o)) {}

  bool isDone() const { return o_->done; }
  // The value the panel closed with; none while open, after a close without a value, or when
  // the value was of another type.
  std::optional<T> value() const {
    if (!o_->done || !o_->value.has_value())
      return std::nullopt;
    if (const T* v = std::any_cast<T>(&o_->value))
      return *v;
    return std::nullopt;
  }
  // Runs `fn` with the value when the panel closes (at once if it has), unless `guard` has been
  // destroyed by then.
  void then(QObject* guard, std::function<void(std::optional<T>)> fn) const {
    QPointer<QObject> g(guard);
    auto o = o_;
    auto call = [g, o, fn = std::move(fn)] {
      if (!g)
        return;
      PanelResult<T> r(o);
      fn(r.value());
    };
    if (o_->done)
      call();
    else
      o_->waiters.push_back(std::move(call));
  }

private:
  std::shared_ptr<PanelOutcome> o_;
};

// The modal layer of one panel: the backdrop over the whole window and the panel box at its
// right edge. A tap on the backdrop does nothing.
class PanelLayer : public QWidget {
  Q_OBJECT
public:
  PanelLayer(QWidget* child, qreal width, std::shared_ptr<PanelOutcome> outcome);
  ~PanelLayer() override;

  QWidget* box() const { return box_; }
  QWidget* content() const { return child_; }
  qreal panelWidth() const { return width_; }
  bool isClosing() const { return closing_; }
  // Starts the opening transition.
  void open();
  // Starts the closing transition and completes the outcome; later pops are ignored.
  void pop(std::any value);

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

private:
  qreal progress() const;
  void layoutBox();

  QWidget* box_;
  QPointer<QWidget> child_;
  qreal width_;
  std::shared_ptr<PanelOutcome> outcome_;
  Anim* anim_;
  bool closing_ = false;
};

std::shared_ptr<PanelOutcome> openPanel(QWidget* context, QWidget* child, qreal width);

// Opens `child` as a side panel of `width` in the window of `context`; returns at once.
template <class T>
PanelResult<T> showPanel(QWidget* context, QWidget* child, qreal width = kPanelWidth) {
  return PanelResult<T>(openPanel(context, child, width));
}

// Closes the panel that holds `from` (a widget inside its content).
void popPanel(QWidget* from);
void popPanelWith(QWidget* from, std::any value);
template <class T> void popPanel(QWidget* from, T value) {
  popPanelWith(from, std::any(std::move(value)));
}

} // namespace qj
