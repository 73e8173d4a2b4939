#pragma once
// How the settings page reaches the release check and names the update site. Start-up installs
// the release check with setInstance; without one the default only says so.

#include <QString>

class QWidget;

namespace qj {

class UpdateChecker {
public:
  virtual ~UpdateChecker() = default;
  // Starts the check; `context` is the calling screen (for its toasts and dialogs).
  virtual void check(QWidget* context) = 0;
  // The host name of the update site, for the version row.
  virtual QString siteHost() const = 0;

  static UpdateChecker& I();
  static void setInstance(UpdateChecker* checker); // nullptr restores the default
};

} // namespace qj
