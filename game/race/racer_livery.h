#pragma once
// RacerLivery: how a racer looks: body shape, paint, rider suit and race number. The renderer's
// vehicle meshes read it, so every template can look distinct without its own model files.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ks {

class RacerLivery : public Component {
public:
    std::string shape = "sport";  // "sport", "cross", "cruiser", "quad", "cargo"
    Color paint{0.8f, 0.1f, 0.1f, 1};
    Color suit{0.1f, 0.1f, 0.1f, 1};
    int number = 1;
};

}  // namespace ks
