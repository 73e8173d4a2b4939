#pragma once
// The book-mode switch: "企业" and "个人" over a thumb that slides under the current book.

#include "core/books/enums.h"

#include <QWidget>
#include <functional>

namespace qj {

class Anim;

class ModeSwitch : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 40;
  static constexpr int kShadowRoom = 6;

  // `onSwitch` runs with the other book when its half is tapped.
  ModeSwitch(BookMode book, std::function<void(BookMode)> onSwitch, QWidget* parent = nullptr);

  BookMode book() const { return book_; }
  void setBook(BookMode book);
  // 0 under "企业", 1 under "个人".
  qreal thumbPosition() const;
  QRectF thumbRect() const;
  QWidget* button(BookMode book) const;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  QRectF track() const;

  BookMode book_;
  Anim* thumb_;
  Anim* label_;
  QWidget* company_;
  QWidget* personal_;
};

} // namespace qj
