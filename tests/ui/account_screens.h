#pragma once
// What the tests of the sign-in, registration and account screens share: typing into a field
// by name and reading the toasts of the window.

#include "tests/support/screen_fixture.h"
#include "ui/components/app_field.h"
#include "ui/overlay/toast.h"

#include <QStringList>

namespace qj {

inline void typeInto(ScreenFixture& f, const char* name, const QString& text) {
  if (auto* field = f.find<AppField>(QString::fromLatin1(name))) {
    field->setText(text);
  }
}

// The messages of the toasts shown now, of the error style or the normal one.
inline QStringList toastMessages(QWidget* window, bool errors = false) {
  QStringList out;
  for (ToastEntry* t : window->findChildren<ToastEntry*>()) {
    if (t->isError() == errors) {
      out << t->message();
    }
  }
  return out;
}

} // namespace qj
