#pragma once
// OffscreenContext: an OpenGL 3.3 core context with no visible window, for screenshots. It uses
// an SDL hidden window where a display exists (Xvfb included) and otherwise Mesa's EGL without
// any display (the surfaceless platform, or a pbuffer).
#include <string>

namespace ks {

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext() { close(); }
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes a context current; false with the reasons logged when no way works.
    bool open();
    // Releases the context (and the hidden window); safe to call twice.
    void close();
    // How the context was made ("SDL hidden window", "EGL surfaceless", "EGL pbuffer").
    const std::string& kind() const { return how; }

private:
    bool openSdl(std::string& problem);
    bool openEgl(bool surfaceless, std::string& problem);

    std::string how;
    void* window = nullptr;      // SDL_Window*
    void* sdlContext = nullptr;  // SDL_GLContext
    void* eglDisplay = nullptr;  // EGLDisplay
    void* eglContext = nullptr;  // EGLContext
    void* eglSurface = nullptr;  // EGLSurface
};

}  // namespace ks
