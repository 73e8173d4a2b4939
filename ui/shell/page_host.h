#pragma once
// The page area of the frame. The page lifetime is decided here alone: a page is keyed by book,
// page index and scheme; a new key builds the page anew (its view state is gone) with the page
// transition; with the same key only a page that follows the store rebuilds, in place.

#include "core/books/enums.h"
#include "ui/shell/pages.h"

#include <QPointer>
#include <QWidget>

namespace qj {

class PageSwitch;

class PageHost : public QWidget {
  Q_OBJECT
public:
  PageHost(AppStore& store, PageContext context, QWidget* parent = nullptr);

  // Shows the page of `book` that the frame shows for `page`, in the scheme `dark`; called at
  // every rebuild of the frame.
  void showPage(BookMode book, int page, bool dark);

  QWidget* page() const;
  QString key() const;
  // How many pages were built or rebuilt in place so far.
  int builds() const { return builds_; }
  PageSwitch* pageSwitch() const { return switch_; }
  const PageContext& context() const { return context_; }

protected:
  void resizeEvent(QResizeEvent*) override;

private:
  AppStore& store_;
  PageContext context_;
  PageSwitch* switch_;
  int builds_ = 0;
};

} // namespace qj
