#pragma once
// ScreenAwake: keeps the display from blanking while the game wants it (a race, a video), or
// lets it sleep again. The real one switches SDL's screen saver; the recording double keeps the
// requests for tests and headless runs.
#include <vector>

#include "engine/core/engine.h"

namespace ks {

class ScreenAwake : public EngineService {
public:
    // Keeps the screen awake (true) or lets it sleep (false).
    void keepAwake(bool awake);
    // What was last asked for (the system default, sleeping allowed, before any request).
    bool keptAwake() const { return awake; }

protected:
    virtual void apply(bool awake) = 0;

private:
    bool awake = false;
};

class SdlScreenAwake : public ScreenAwake {
public:
    explicit SdlScreenAwake(Engine&) {}

protected:
    void apply(bool awake) override;
};

class RecordingScreenAwake : public ScreenAwake {
public:
    explicit RecordingScreenAwake(Engine&) {}
    std::vector<bool> requests;

protected:
    void apply(bool awake) override { requests.push_back(awake); }
};

// The engine's one: the installed one, else the recording double when headless, else SDL's.
ScreenAwake& screenAwake(Engine& engine);

}  // namespace ks
