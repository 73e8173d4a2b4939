#pragma once
// A notice the user must read before going on: a title, a wrapped message and one filled
// button, centred over the window. The button and a tap beside the dialog both close it.

#include "ui/overlay/panel.h"

#include <QString>
#include <functional>
#include <variant>

namespace qj {

struct NoticeText {
  QString screen; // objectName of the dialog; its button is "<screen>.ok"
  QString title;
  QString message; // shown as plain text, wrapped
  QString button = QStringLiteral("知道了");
};

class NoticeDialog : public PanelContent<std::monostate> {
  Q_OBJECT
public:
  explicit NoticeDialog(const NoticeText& text, QWidget* parent = nullptr);
  void acknowledge() { finish(std::monostate{}); }
};

// Opens the notice in the window of `context`; `done` runs once it has closed, however it was
// closed, unless `context` is gone by then. Without a window to show it in, `done` runs at once.
void showNotice(QWidget* context, const NoticeText& text, std::function<void()> done = {});

} // namespace qj
