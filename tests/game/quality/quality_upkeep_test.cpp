// The quality upkeep of small devices: resolution steps under a collapsing frame rate, cuts on
// low-memory notices, and the frame-rate cap.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/platform/device.h"
#include "engine/platform/sdl_events.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "game/foundation/settings_keys.h"
#include "game/quality/fpsscript.h"
#include "game/quality/low_memory.h"
#include "game/quality/quality_settings_adjuster_script.h"
#include "game/quality/resolution_steps.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Sets up a device by memory size and resolution, adds one of the quality components, and checks
// the screen after stepped frames or a published low-memory event. Two separate mechanisms shrink
// the resolution: the adjuster reacts to slow frames and LowMemory to system notices. Tests call
// device() before they add the component, so it meets the intended memory and starting size from
// its first call. Loops over several devices or settings recreate the engine for each round, which
// means device() has to be called again after recreate().
class QualityUpkeepTest : public EngineFixture {
protected:
    void device(int megabytes, int width, int height) {
        engine->service<Device>().setSystemMemoryOverride(megabytes);
        engine->service<Screen>().setResolution(width, height, false);
    }
    PixelSize screen() { return {engine->service<Screen>().width(), engine->service<Screen>().height()}; }
    void lowMemoryNotice() {
        SDL_Event event{};
        event.type = SDL_APP_LOWMEMORY;
        engine->service<SdlEventHub>().publish(event);
    }
};

TEST_F(QualityUpkeepTest, SlowFramesStepTheStartingResolutionDownFourTimes) {
    device(2048, 1920, 1080);
    engine->createObject("Quality").addComponent<QualitySettingsAdjusterScript>();
    // The physics step changes as soon as the component is added, before any frame runs.
    EXPECT_NEAR(engine->time().fixedStep(), 0.0334, 1e-9);
    // Each step is a share of the starting size, not of the previous one: 95, 90, 85 and 80
    // percent of 1920 give 1824, 1728, 1632 and 1536. Compounding would give about 1733 for the
    // second. The repeated last entry shows that a fifth slow interval changes nothing.
    const PixelSize expected[] = {{1824, 1026}, {1728, 972}, {1632, 918}, {1536, 864}, {1536, 864}};
    // Four frames a second: each step comes after five seconds below five frames a second.
    stepFrames(4 * 2, 0.25);
    EXPECT_EQ(screen(), (PixelSize{1920, 1080}));
    for (const PixelSize& size : expected) {
        stepFrames(4 * 5, 0.25);
        EXPECT_EQ(screen(), size);
    }
    EXPECT_TRUE(log->contains("resolution 1632x918 -> 1536x864 (step 4)"));
    EXPECT_FALSE(log->contains("(step 5)"));
}

TEST_F(QualityUpkeepTest, WhatIsNotALowFrameRate) {
    struct Case {
        const char* label;
        double frameTime;
        double timeScale;
    };
    // The limit is strict, so exactly five frames a second is not low. The paused case has frames
    // but no scaled time, where a plain division for the rate would yield infinity or NaN; the
    // isfinite checks below cover that.
    const Case cases[] = {
        {"exactly five frames a second", 0.2, 1},
        {"paused: frames without time", 0.25, 0},
        {"sixty frames a second", 1.0 / 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        recreate(testConfig());
        device(2048, 1000, 500);
        auto* adjuster = engine->createObject("Quality").addComponent<QualitySettingsAdjusterScript>();
        engine->time().setTimeScale(c.timeScale);
        // About 20 s of frames in each case, four times the slow spell that would trigger a step.
        stepFrames(static_cast<int>(20 / c.frameTime), c.frameTime);
        EXPECT_EQ(screen(), (PixelSize{1000, 500}));
        EXPECT_EQ(adjuster->counter, 0);
        EXPECT_TRUE(std::isfinite(adjuster->currentFrameRate));
        EXPECT_TRUE(std::isfinite(adjuster->accum));
    }
}

TEST_F(QualityUpkeepTest, TheCornerBoxShowsTheFrameRateLineOnlyWhenAskedFor) {
    for (const int asked : {0, 1}) {
        SCOPED_TRACE(asked);
        recreate(testConfig());
        device(2048, 1920, 1080);
        store().setInt(keys::ShowFpsInCorner, asked);
        SceneObject& holder = engine->createObject("Quality");
        // The holder stays inactive while the box and text are wired up, so the adjuster's enable
        // step finds both fields and the stored setting in place.
        holder.setActive(false);
        auto* adjuster = holder.addComponent<QualitySettingsAdjusterScript>();
        SceneObject& box = engine->createObject("FpsBox");
        adjuster->fpsBox = &box;
        adjuster->fpsText = engine->createObject("Line").addComponent<Text>();
        holder.setActive(true);
        // Four frames a second for seven seconds: one step down, and the next interval's line says so.
        stepFrames(4 * 7, 0.25);
        EXPECT_EQ(box.activeSelf(), asked == 1);
        // The line holds the measured rate, the step reached, the starting size in brackets and
        // the current size.
        EXPECT_EQ(adjuster->fpsText->text, asked ? "4 :  Level 1 : (1920x1080) : 1824x1026" : "");
    }
}

TEST_F(QualityUpkeepTest, LargeDevicesDropTheAdjusterBeforeItsEnableStep) {
    for (const int megabytes : {2560, 2561}) {
        SCOPED_TRACE(megabytes);
        recreate(testConfig());
        device(megabytes, 1000, 500);
        const double step = engine->time().fixedStep();
        engine->createObject("Quality").addComponent<QualitySettingsAdjusterScript>();
        stepFrames(1);
        EXPECT_EQ(engine->findByPath("Quality") != nullptr, megabytes == 2560);
        // An unchanged physics step on the 2561 MB device shows that the adjuster went away before
        // its enable step could alter anything. 2560 MB still keeps it.
        EXPECT_EQ(engine->time().fixedStep() != step, megabytes == 2560);
    }
}

TEST_F(QualityUpkeepTest, LowMemoryNoticesCutTheResolutionOnceEachDownToAFloor) {
    device(2048, 1000, 500);
    engine->createObject("LowMemory").addComponent<LowMemory>();
    // A second scene's copy goes away instead of cutting the screen a second time.
    engine->createObject("LowMemory (2)").addComponent<LowMemory>();
    stepFrames(1);
    // Unlike the adjuster's steps, these cuts compound: 70 percent of 1000, then of 700, then of
    // 490. Width and height meet the floor separately: 245 would become 171 and is held at 180
    // while the width still falls to 343, and one notice later 240 is held at 320.
    const PixelSize expected[] = {{700, 350}, {490, 245}, {343, 180}, {320, 180}, {320, 180}};
    for (const PixelSize& size : expected) {
        lowMemoryNotice();
        // No frame runs after the notice, so the cut has to happen inside the publish call.
        EXPECT_EQ(screen(), size);
    }
    EXPECT_EQ(engine->findByPath("LowMemory (2)"), nullptr);
}

TEST_F(QualityUpkeepTest, DevicesWithEnoughMemoryIgnoreTheNotice) {
    // 2560 MB already counts as enough memory here, although the adjuster still runs on a device
    // of that size.
    device(2560, 1000, 500);
    engine->createObject("LowMemory").addComponent<LowMemory>();
    lowMemoryNotice();
    EXPECT_EQ(screen(), (PixelSize{1000, 500}));
}

TEST_F(QualityUpkeepTest, ResolutionArithmeticIsExact) {
    EXPECT_EQ(scaledResolution({1000, 500}, 70), (PixelSize{700, 350}));
    EXPECT_EQ(scaledResolution({1920, 1080}, 95), (PixelSize{1824, 1026}));
    EXPECT_EQ(scaledResolution({0, 0}, 95), kMinimumResolution);
    // Steps run from 0 to 3; an index outside them yields 0 instead of reading past the table.
    EXPECT_EQ(adjusterStepPercent(4), 0);
    EXPECT_EQ(adjusterStepPercent(-1), 0);
}

TEST_F(QualityUpkeepTest, TheFrameRateIsCappedAtSixty) {
    // Clearing the target first makes sure that the 60 comes from the component.
    engine->service<Screen>().setTargetFrameRate(0);
    engine->createObject("Fps").addComponent<fpsscript>();
    EXPECT_EQ(engine->service<Screen>().targetFrameRate(), 60);
}

}  // namespace
}  // namespace ks::test
