#pragma once
// A square avatar: the picture at an address, or a face with the name's first character.
#include "ui/components/image_loader.h"

#include <QImage>
#include <QWidget>

namespace qj {

class PersonAvatar : public QWidget {
  Q_OBJECT
public:
  // `source` limits where the picture may come from (see ImageLoader::Options).
  PersonAvatar(const QString& url, const QString& name, qreal size, qreal radius,
               QWidget* parent = nullptr, const ImageLoader::Options& source = {});

  // The character the fallback face shows: the first one of the trimmed name, else "我".
  static QString initial(const QString& name);
  bool showsPicture() const { return !picture_.isNull(); }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString url_;
  QString name_;
  qreal size_;
  qreal radius_;
  QImage picture_;
};

} // namespace qj
