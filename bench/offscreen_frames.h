#pragma once
// Off-screen frames for the render benchmarks: a 1280x720 colour and depth framebuffer (bound
// while it exists; it needs a current GL context) and a loop that draws the engine's scene into it
// once per benchmark iteration. The render benchmark keeps its own copy of the target for now.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/engine.h"
#include "engine/draw/draw_list.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_service.h"

namespace ks::bench {

struct OffscreenTarget {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    OffscreenTarget() {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1280, 720);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1280, 720);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    ~OffscreenTarget() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colour);
        glDeleteRenderbuffers(1, &depth);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
};

// Steps the engine 1/60 s and draws its scene at 1280x720 for every iteration of `state`; `stats`
// gets the last frame's figures. False, with the state's error set, when no renderer starts.
inline bool drawGameFrames(benchmark::State& state, Engine& engine, RenderStats& stats) {
    auto& service = engine.service<RenderService>();
    auto& overlay = engine.service<OverlayQueue>();
    overlay.screenWidth = 1280;
    overlay.screenHeight = 720;
    GlRenderer renderer;
    if (!renderer.valid()) {
        state.SkipWithError("renderer did not start");
        return false;
    }
    OffscreenTarget target;
    stats = renderer.drawFrame(service, 1280, 720, target.framebuffer);
    glFinish();
    for (auto _ : state) {
        engine.frame(1.0 / 60.0);
        stats = renderer.drawFrame(service, 1280, 720, target.framebuffer);
        glFinish();
    }
    return true;
}

}  // namespace ks::bench
