#pragma once
// The picture box of a picture code: the picture on white, or a small spinner until the first
// one arrived. A tap asks for another.

#include <QImage>
#include <QWidget>

#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class CaptchaBox : public QWidget {
  Q_OBJECT
public:
  explicit CaptchaBox(std::function<void()> onTap, QWidget* parent = nullptr);
  // Bytes of the picture; bytes that are no picture show an empty box.
  void setPicture(const QByteArray& bytes);
  bool hasPicture() const { return havePicture_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  PointerTracker* pointer_;
  Anim* spin_;
  QImage image_;
  bool havePicture_ = false;
};

} // namespace qj
