// Contact events go out in an order fixed by when things were created, never by where they sit
// in memory, so that a seeded race plays the same way in every process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/physics_test_support.h"

namespace ks::test {
namespace {

struct OrderCase {
    const char* label;
    bool riderFirst;  // the body is created before the volumes
};

class ContactOrderTest : public PhysicsFixture, public ::testing::WithParamInterface<OrderCase> {
protected:
    void listen(SceneObject& object) {
        auto* log = object.addComponent<ContactRecorder>();
        const std::string me = object.name();
        log->onEvent = [this, me](const std::string& kind, const std::string& other) {
            // The volumes overlap one another too; only the rider's pairs are followed here.
            if (kind == "TriggerEnter" && (me == "Rider" || other == "Rider")) heard.push_back(me + "<" + other);
        };
    }
    SceneObject& makeRider() {
        SceneObject& rider = makeBox("Rider", Vec3(0), Vec3(0.5f));
        listen(rider);
        return rider;
    }
    std::vector<std::string> heard;
};

TEST_P(ContactOrderTest, EnterEventsFollowCreationOrderWhateverTheAddresses) {
    world().setGravity(Vec3(0));
    if (GetParam().riderFirst) makeRider();
    // Volumes made, some destroyed and more made, so that later volumes may take the memory of
    // earlier ones and addresses no longer follow creation.
    std::vector<SceneObject*> early;
    for (int i = 0; i < 6; ++i) early.push_back(&makeVolume("V" + std::to_string(i), Vec3(0), Vec3(4)));
    for (int i = 0; i < 3; ++i) engine->destroyImmediate(*early[static_cast<size_t>(i)]);
    for (int i = 6; i < 9; ++i) makeVolume("V" + std::to_string(i), Vec3(0), Vec3(4));
    for (int i = 3; i < 9; ++i) listen(*engine->findByPath("V" + std::to_string(i)));
    if (!GetParam().riderFirst) makeRider();
    steps(2);

    std::vector<std::string> expected;
    for (int i = 3; i < 9; ++i) {
        const std::string volume = "V" + std::to_string(i);
        // The side created first hears of the pair first.
        if (GetParam().riderFirst) {
            expected.push_back("Rider<" + volume);
            expected.push_back(volume + "<Rider");
        } else {
            expected.push_back(volume + "<Rider");
            expected.push_back("Rider<" + volume);
        }
    }
    EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, ContactOrderTest,
                         ::testing::Values(OrderCase{"volumesFirst", false}, OrderCase{"riderFirst", true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ks::test
