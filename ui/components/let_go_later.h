#pragma once
// Content being replaced goes at the next turn of the event loop, hidden at once: a control of
// it may be what asked for the new content, and is still on the call stack.

#include <QWidget>

namespace qj {

inline void letGoLater(QWidget* content) {
  if (content) {
    content->hide();
    content->deleteLater();
  }
}

} // namespace qj
