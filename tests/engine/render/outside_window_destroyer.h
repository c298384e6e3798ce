#pragma once
// Another X client destroying the game's window, as a desktop or a tool may. Kept apart from the
// tests because Xlib's macros (None, Status...) clash with engine names.
namespace ks::test {

// Destroys the window of the current GL context from a second X connection; false when the
// window is not an X11 window or Xlib is not loaded.
bool destroyCurrentWindowFromAnotherClient();

}  // namespace ks::test
