#pragma once
// The engine's view: hosts the application's root screen and reports its first painted frame.

#include <QWidget>
#include <functional>

namespace qj {

class EngineView : public QWidget {
  Q_OBJECT
public:
  explicit EngineView(QWidget* parent = nullptr);
  void setRoot(QWidget* root);
  QWidget* root() const { return root_; }
  void setNextFrameCallback(std::function<void()> cb) { nextFrame_ = std::move(cb); }

protected:
  bool event(QEvent* e) override;

private:
  QWidget* root_ = nullptr;
  std::function<void()> nextFrame_;
};

} // namespace qj
