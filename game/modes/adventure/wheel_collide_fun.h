#pragma once
// wheelCollideFun: on each wheel of the adventure motorcycle: while the wheel touches anything
// the bike it belongs to is on the ground; when the touch ends it is in the air.
#include "engine/core/component.h"

namespace ks {

class wheelCollideFun : public Component {
public:
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

private:
    void touching(bool on);
};

}  // namespace ks
