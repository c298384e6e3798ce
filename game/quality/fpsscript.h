#pragma once
// fpsscript: caps the frame rate at 60 and, when given a label, shows the frame rate on it.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class Text;

class fpsscript : public Component {
public:
    void onEnable() override;
    void onFrame() override;

    Ref<Text> mytext;

private:
    bool capped = false;
};

}  // namespace ks
