#pragma once
// Small components that record what the engine calls on them.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace ks::test {

// Appends "<name>:<hook>" to a shared journal for every hook.
class Recorder : public Component {
public:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        ++frames;
        if (noteFrames) note("frame");
    }
    void onPhysicsStep() override { ++physicsSteps; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void ping() { ++pings; }
    void setValue(int v) { value = v; }

    static std::vector<std::string>& journal() {
        static std::vector<std::string> entries;
        return entries;
    }
    void note(const char* hook) { journal().push_back(label + ":" + hook); }

    std::string label = "r";
    std::string kind;  // a field named like the component key, set through "fields"
    bool noteFrames = false;
    int frames = 0;
    int physicsSteps = 0;
    int pings = 0;
    int value = 0;
    float speed = 0;
    Ref<SceneObject> other;
    Ref<Recorder> peer;
    std::vector<int> numbers;
    EventList onUse;
};

}  // namespace ks::test
