#pragma once
// This platform's layers, built once for the program, and what they connect: Sys's tray,
// window and autostart, the protection log, the screens' services, and the cookie protection
// of the store (whose core cannot link the platform itself).

#include "core/books/session.h"
#include "ui/shell/app_services.h"

namespace qj {

class DataProtector;
struct PlatformLayers;

// The stored cookie's protection over the platform's, for the store: the same text form as
// protectCookie.
CookieProtector cookieProtector(DataProtector& protector);

// Builds the layers on the first call and installs them; the same layers on later calls.
PlatformLayers& installPlatformLayers();
// The desktop integration of the screens: Sys's autostart and tray.
SystemServices systemServices();
// The services of the screens over the layers: the main window, the file browser, the
// installer's hand-over and Sys.
AppServices platformServices(PlatformLayers& layers);

} // namespace qj
