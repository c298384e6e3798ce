#pragma once
// PropSet: a hand-placed group of generated props (trees, bushes, rocks, barriers, tyre walls,
// grandstands, a gantry, banners) merged into one mesh on its object, for the stages and courses
// that no track generator dresses. An unknown kind is skipped with a warning.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

struct PlacedProp {
    std::string kind = "tree";  // "tree", "pine", "bush", "rock", "barrier", "tyres", "grandstand", "gantry", "banner"
    Vec3 position{0};
    float yaw = 0;              // degrees about the vertical
    float size = 0;             // height, length, width or span by kind; 0 takes the kind's usual size
    int variant = 0;
    Color paint{0.96f, 0.65f, 0.14f, 1};
};

class PropSet : public Component {
public:
    std::vector<PlacedProp> props;

    // Builds the merged mesh again from the list.
    void rebuild();

    void onCreate() override { rebuild(); }
};

}  // namespace ks

KS_RECORD(ks::PlacedProp) {
    r.field("kind", &ks::PlacedProp::kind)
        .field("position", &ks::PlacedProp::position)
        .field("yaw", &ks::PlacedProp::yaw)
        .field("size", &ks::PlacedProp::size)
        .field("variant", &ks::PlacedProp::variant)
        .field("paint", &ks::PlacedProp::paint);
}
