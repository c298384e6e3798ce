#pragma once
// JointHandler: on a rider model of the adventure motorcycle: the five joints that hold the
// rider on (hands and feet on hinges, the hips on a configurable joint whose target leans them).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class ConfigurableJoint;
class HingeJoint;

class JointHandler : public Component {
public:
    Ref<HingeJoint> leftHand, rightHand, leftFoot, rightFoot;
    Ref<ConfigurableJoint> hips;
};

}  // namespace ks
