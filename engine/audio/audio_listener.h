#pragma once
// AudioListener: the ears of spatial sources (registered as "AudioListener"); usually on the
// camera. The most recently enabled listener is the one heard from.
#include "engine/core/component.h"

namespace ks {

class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace ks
