#pragma once
// Side panels: a screen part sliding in from the right over a dimmed backdrop. The part is a
// PanelContent<Result>: it closes its own panel, with a Result or without a value, and the
// caller's PanelResult has that same type, so the two cannot disagree.
//
//   class InvoiceEditor : public PanelContent<QString> { ... finish(invoice->id); ... close(); };
//   showPanel(this, new InvoiceEditor(store, invoice)).then(this, [this](auto id) { ... });
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qj {

class Anim;

inline constexpr qreal kPanelWidth = 660;
inline constexpr int kPanelTransitionMs = 280;

// The outcome of one panel, shared by its content and its caller; completes once.
template <class Result> class PanelOutcome {
public:
  using Waiter = std::function<void(const std::optional<Result>&)>;

  bool done() const { return done_; }
  const std::optional<Result>& value() const { return value_; }

  void complete(std::optional<Result> value) {
    if (done_)
      return;
    done_ = true;
    value_ = std::move(value);
    auto run = std::move(waiters_);
    waiters_.clear();
    for (auto& w : run)
      w(value_);
  }
  // Runs `w` with the value when the outcome completes, at once if it has.
  void wait(Waiter w) {
    if (done_)
      w(value_);
    else
      waiters_.push_back(std::move(w));
  }

private:
  bool done_ = false;
  std::optional<Result> value_; // none: closed without a value
  std::vector<Waiter> waiters_;
};

// The pending result of showPanel: completes once, when the panel closes.
template <class Result> class PanelResult {
public:
  explicit PanelResult(std::shared_ptr<PanelOutcome<Result>> o) : o_(std::move(o)) {}

  bool isDone() const { return o_->done(); }
  // The value the panel closed with; none while it is open or after a close without a value.
  std::optional<Result> value() const { return o_->value(); }
  // Runs `fn` with the value when the panel closes (at once if it has), unless `guard` has been
  // destroyed by then.
  void then(QObject* guard, std::function<void(std::optional<Result>)> fn) const {
    o_->wait([g = QPointer<QObject>(guard), fn = std::move(fn)](const std::optional<Result>& v) {
      if (g)
        fn(v);
    });
  }

private:
  std::shared_ptr<PanelOutcome<Result>> o_;
};

// What every panel content shares, whatever its result type.
class PanelContentBase : public QWidget {
  Q_OBJECT
public:
  explicit PanelContentBase(QWidget* parent = nullptr);

protected:
  // Starts the closing transition of the panel that holds this content; false when it has
  // begun already or the content is in no panel.
  bool startClosing();
  // QWidget::close() through a plain widget pointer closes the panel without a value too.
  // Outside a panel the content just hides.
  void closeEvent(QCloseEvent* event) override;
  virtual void closeWithoutValue() = 0;
};

// The content of a side panel that closes with a value of type Result.
template <class Result> class PanelContent : public PanelContentBase {
public:
  using ResultType = Result;
  using PanelContentBase::PanelContentBase;

  // Closes the panel with `value`. The first close wins; later ones are ignored.
  void finish(Result value) { settle(std::optional<Result>(std::move(value))); }
  // Closes the panel without a value.
  void close() { settle(std::nullopt); }

  const std::shared_ptr<PanelOutcome<Result>>& outcome() const { return outcome_; }

private:
  void closeWithoutValue() override { close(); }
  void settle(std::optional<Result> value) {
    if (outcome_->done())
      return;
    // The transition starts first: the caller's code may close the whole screen, this
    // content with it.
    auto outcome = outcome_;
    startClosing();
    outcome->complete(std::move(value));
  }

  std::shared_ptr<PanelOutcome<Result>> outcome_ = std::make_shared<PanelOutcome<Result>>();
};

// The modal layer of one panel: the backdrop over the whole window and the panel box at its
// right edge. A tap on the backdrop does nothing.
class PanelLayer : public QWidget {
  Q_OBJECT
public:
  PanelLayer(QWidget* content, qreal width);
  ~PanelLayer() override;

  QWidget* box() const { return box_; }
  QWidget* content() const { return content_; }
  bool isClosing() const { return closing_; }
  // Starts the opening transition.
  void open();
  // Starts the closing transition; false when it has begun already.
  bool startClosing();

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

private:
  qreal progress() const;
  void layoutBox();

  QWidget* box_;
  QPointer<QWidget> content_;
  qreal width_;
  Anim* anim_;
  bool closing_ = false;
};

// Places `content` in a new layer in the window of `context`; false without a window.
bool openPanelLayer(QWidget* context, QWidget* content, qreal width);

// Opens `content` as a side panel of `width` in the window of `context`; returns at once. The
// panel takes the content. Without a window the result is at once "closed without a value".
template <class Result>
PanelResult<Result> showPanel(QWidget* context, PanelContent<Result>* content,
                              qreal width = kPanelWidth) {
  if (!content) {
    auto none = std::make_shared<PanelOutcome<Result>>();
    none->complete(std::nullopt);
    return PanelResult<Result>(none);
  }
  PanelResult<Result> result(content->outcome());
  // A content that closed before it was shown has nothing left to show.
  if (result.isDone() || !openPanelLayer(context, content, width)) {
    content->close();
    delete content;
  }
  return result;
}

} // namespace qj
