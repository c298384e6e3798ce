#include "game/modes/stunt/stunt_trick_tracker.h"

#include <cmath>

namespace ks {

namespace {

// The rotation vector (axis times angle, in degrees) of a rotation, taken the short way round.
Vec3 rotationVectorDegrees(Quat delta) {
    if (delta.w < 0.0f) delta = -delta;
    const Vec3 imaginary(delta.x, delta.y, delta.z);
    const float sinHalf = glm::length(imaginary);
    if (sinHalf < 1e-6f) return imaginary * (2.0f * 180.0f / kPi);
    const float angle = 2.0f * std::atan2(sinHalf, delta.w);
    return imaginary / sinHalf * (angle * 180.0f / kPi);
}

int fullTurns(float degrees) {
    return static_cast<int>((std::fabs(degrees) + StuntTrickTracker::kFullTurnSlackDegrees) / 360.0f);
}

}  // namespace

bool StuntTrickTracker::step(const Quat& rotation, bool grounded, float scaledSeconds) {
    const Quat now = glm::normalize(rotation);
    bool landed = false;
    if (inAir && hasPrevious) {
        // The step's turn in the vehicle's own frame, so "about the right axis" follows the body.
        const Vec3 turn = rotationVectorDegrees(glm::inverse(previous) * now);
        pitchDegrees += glm::dot(turn, kRight);
        rollDegrees += glm::dot(turn, kForward);
        yawDegrees += glm::dot(turn, kUp);
        airSeconds += scaledSeconds;
    }
    if (!grounded && !inAir) {
        inAir = true;
        airSeconds = 0.0f;
        pitchDegrees = rollDegrees = yawDegrees = 0.0f;
    } else if (grounded && inAir) {
        inAir = false;
        if (airSeconds >= kMinimumAirSeconds) {
            finished = judge(now);
            landed = true;
        }
    }
    previous = now;
    hasPrevious = true;
    return landed;
}

StuntJump StuntTrickTracker::judge(const Quat& landing) const {
    StuntJump jump;
    jump.airSeconds = airSeconds;
    // A positive turn about the right axis drops the nose; about the forward axis it tips the
    // roof to the left.
    (pitchDegrees >= 0.0f ? jump.frontFlips : jump.backFlips) = fullTurns(pitchDegrees);
    (rollDegrees >= 0.0f ? jump.leftRolls : jump.rightRolls) = fullTurns(rollDegrees);
    jump.spins = fullTurns(yawDegrees);
    const Vec3 bodyUp = landing * kUp;
    const float tiltDegrees = std::acos(std::fmax(-1.0f, std::fmin(1.0f, glm::dot(bodyUp, kUp)))) * 180.0f / kPi;
    jump.crashed = tiltDegrees > kCleanLandingDegrees;
    return jump;
}

StuntJump StuntTrickTracker::current() const {
    if (!inAir) return {};
    StuntJump jump = judge(previous);
    jump.crashed = false;
    return jump;
}

void StuntTrickTracker::reset() {
    hasPrevious = false;
    inAir = false;
    airSeconds = 0.0f;
    pitchDegrees = rollDegrees = yawDegrees = 0.0f;
}

}  // namespace ks
