/*
 * Builds pages and hands them to a PageSwitch that fills the host. showPage uses a key made from
 * the book, page index and dark flag. When that key is already shown, it does nothing, or rebuilds
 * a store-following StorePage in place. Otherwise it builds a fresh page from the entry's factory.
 * builds_ counts both full builds and in-place rebuilds.
 */
#include "ui/shell/page_host.h"

#include "core/pages/frame_view.h"
#include "ui/motion/page_switch.h"

namespace qj {

PageHost::PageHost(AppStore& store, PageContext context, QWidget* parent)
    : QWidget(parent), store_(store), context_(std::move(context)), switch_(new PageSwitch(this)) {
  setObjectName(QStringLiteral("shell.pages"));
}

QWidget* PageHost::page() const { return switch_->page(); }
QString PageHost::key() const { return switch_->key(); }

void PageHost::showPage(BookMode book, int page, bool dark) {
  const PageEntry& entry = pageEntry(book, page);
  // The dark flag is part of the key, so a theme change produces a different key and a fresh page.
  const QString key = pageKey(book, entry.index, dark);
  if (switch_->page() && key == switch_->key()) {
    if (!entry.followsStore) {
      return;
    }
    // An entry that follows the store but whose page is not a StorePage falls through to a full
    // build.
    if (auto* shown = dynamic_cast<StorePage*>(switch_->page())) {
      shown->rebuild();
      ++builds_;
      return;
    }
  }
  QWidget* built = entry.make(store_, context_);
  ++builds_;
  switch_->setPage(built, key);
}

void PageHost::resizeEvent(QResizeEvent*) { switch_->setGeometry(rect()); }

} // namespace qj
