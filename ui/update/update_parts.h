#pragma once
// Pieces both update dialogs share.

#include "ui/components/btn.h"

#include <QWidget>

namespace qj {

class Glass;

// The dialogs' glass: radius 26, strong, with a shadow, no backdrop blur.
Glass* updateGlass(QWidget* body);
Btn* updateButton(const QString& objectName, Btn::Params params);

// Release notes on the subtle fill with corners of 12.
class NotesBox : public QWidget {
  Q_OBJECT
public:
  explicit NotesBox(const QString& notes, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent*) override;
};

} // namespace qj
