#pragma once
// A top-level window that draws no frame or caption of its own and answers the system's hit
// tests itself, so that the application's own title bar drags and the edges resize. It follows
// the system's light or dark title-bar theme. No Qt: it is cross-built and run under Wine.

#include "platform/window_rules/window_class.h"
#include "platform/window_rules/window_rules.h"

#include <string>
#include <windows.h>

namespace qj {

inline constexpr WORD kAppIconId = 101;

class Win32Window {
public:
  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Origin and size in logical pixels, scaled by the DPI of the monitor at the origin. True when
  // the window exists and OnWindowCreated succeeded.
  bool Open(const std::wstring& title, WinPoint origin, int width, int height);
  void Teardown();
  BOOL ShowNormal();
  // The only child: fills the client area and holds the keyboard focus.
  void AttachContent(HWND content);
  HWND NativeHandle() const { return window_; }
  // Destroying the window then ends the message loop.
  void SetQuitWhenClosed(bool quit) { quitWhenClosed_ = quit; }
  RECT ClientRect() const;

protected:
  virtual LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool OnWindowCreated() { return true; }
  virtual void OnWindowDestroying() {}

private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK ContentSubclassProc(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam, UINT_PTR id, DWORD_PTR data);
  LRESULT HitTest(HWND window, LPARAM lparam);
  // Once no window object and no window of the class is left.
  static void UnregisterClassWhenUnused();

  bool quitWhenClosed_ = false;
  HWND window_ = nullptr;
  HWND content_ = nullptr; // forgotten as soon as the content window goes

  static int liveWindows_;   // window objects
  static int nativeWindows_; // windows of the class, from WM_NCCREATE to WM_NCDESTROY
};

// Dark title bar when "AppsUseLightTheme" is 0; unchanged when the value cannot be read.
void ApplySystemTheme(HWND window);
// Rounded corners and no border colour; failures leave the system's look.
void ApplyRoundedCorners(HWND window);

} // namespace qj
