#pragma once
// A heading row: title, an optional hint pill, and a trailing part at the right end.
#include <QWidget>

namespace qj {

class TextLine;

class SectionTitle : public QWidget {
  Q_OBJECT
public:
  SectionTitle(const QString& title, const QString& hint = QString(), QWidget* trailing = nullptr,
               QWidget* parent = nullptr);
  QString title() const;
  QString hint() const { return hint_; }
  QWidget* hintPill() const { return pill_; }

private:
  TextLine* title_;
  QWidget* pill_ = nullptr;
  QString hint_;
};

} // namespace qj
