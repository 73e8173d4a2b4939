#pragma once
// What the tests of the sign-in, registration and account screens share: typing into a field
// by name.

#include "tests/support/screen_fixture.h"
#include "ui/components/app_field.h"

namespace qj {

inline void typeInto(ScreenFixture& f, const char* name, const QString& text) {
  if (auto* field = f.find<AppField>(QString::fromLatin1(name))) {
    field->setText(text);
  }
}

} // namespace qj
