#pragma once
// XErrorGuard: while the window is open, X protocol errors are noted instead of ending the
// process. Xlib's default handler exits with status 1 on any error, so a window destroyed by
// the desktop (or any other client) took the game down mid-swap with "BadDrawable". Under
// Wayland or without X the guard does nothing.
#include <atomic>

struct SDL_Window;

namespace ks {

class XErrorGuard {
public:
    XErrorGuard();
    ~XErrorGuard();
    XErrorGuard(const XErrorGuard&) = delete;
    XErrorGuard& operator=(const XErrorGuard&) = delete;

    // True once an error said the window (or its drawable) no longer exists.
    bool windowLost() const;
    // Asks the X server about the SDL window (a round trip), so that a window destroyed while
    // the game draws nothing (paused, minimised) is noticed too; then returns windowLost().
    bool checkWindow(SDL_Window* window) const;
    // The X error code of the first error seen, 0 for none.
    int firstErrorCode() const;
};

}  // namespace ks
