/*
 * Registers the rider's five joint references by name; it has no behaviour of its own, and the
 * motorcycle's onStart copies them where its own are empty.
 */
#include "game/modes/adventure/joint_handler.h"

#include "engine/core/registry.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"

namespace ks {

KS_REGISTER_COMPONENT(JointHandler) {
    type.field("leftHand", &JointHandler::leftHand)
        .field("rightHand", &JointHandler::rightHand)
        .field("leftFoot", &JointHandler::leftFoot)
        .field("rightFoot", &JointHandler::rightFoot)
        .field("hips", &JointHandler::hips);
}

}  // namespace ks
