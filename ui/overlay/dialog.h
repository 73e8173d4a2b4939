#pragma once
// Centred dialogs: a screen part over the whole window on a dimmed barrier, fading in as it
// rises into place. A tap on the barrier dismisses it (without a value). The part is a
// PanelContent<Result>, as for side panels, so the caller gets the same typed result.
//
//   showDialog(this, new LogoutQuestion).then(this, [this](std::optional<bool> yes) { ... });

#include "ui/overlay/panel.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace qj {

class Anim;

inline constexpr int kDialogTransitionMs = 170;
// Opacity of the black barrier behind a dialog, unless the dialog asks for another.
inline constexpr qreal kDialogBarrier = 0.18;

class DialogLayer : public QWidget {
  Q_OBJECT
public:
  // `dismiss` runs on a tap on the barrier.
  DialogLayer(QWidget* content, qreal width, std::function<void()> dismiss,
              qreal barrier = kDialogBarrier);

  QWidget* box() const { return box_; }
  QWidget* content() const { return content_; }
  bool isClosing() const { return closing_; }
  void open();
  // Starts the closing transition; the layer deletes itself at its end. False when it has
  // begun already.
  bool startClosing();
  // Sizes and centres the box anew, for content whose height changed while open.
  void fitContent() { layoutBox(); }
  qreal barrier() const { return barrier_; }

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

private:
  qreal progress() const;
  void layoutBox();
  void syncOverhangs();

  QWidget* box_;
  QPointer<QWidget> content_;
  qreal width_;
  std::function<void()> dismiss_;
  qreal barrier_;
  Anim* anim_;
  bool closing_ = false;
};

// Places `content` centred in a new dialog layer in the window of `context`; null without a
// window.
DialogLayer* openDialogLayer(QWidget* context, QWidget* content, qreal width,
                             std::function<void()> dismiss, qreal barrier = kDialogBarrier);

// Opens `content` as a centred dialog of `width`; returns at once. The layer takes the content
// and closes when the content finishes, with or without a value.
template <class Result>
PanelResult<Result> showDialog(QWidget* context, PanelContent<Result>* content, qreal width,
                               qreal barrier = kDialogBarrier) {
  PanelResult<Result> result(content->outcome());
  if (result.isDone()) {
    delete content;
    return result;
  }
  QPointer<PanelContent<Result>> guard(content);
  DialogLayer* layer = openDialogLayer(
      context, content, width,
      [guard] {
        if (guard) {
          guard->close();
        }
      },
      barrier);
  if (!layer) {
    content->close();
    delete content;
    return result;
  }
  // Registered before the caller's callback: the layer starts closing first.
  content->outcome()->wait([l = QPointer<DialogLayer>(layer)](const std::optional<Result>&) {
    if (l) {
      l->startClosing();
    }
  });
  return result;
}

} // namespace qj
