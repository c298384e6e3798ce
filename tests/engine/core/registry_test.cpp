// The registry's description of component types.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "tests/engine/core/test_components.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A registered type that takes its base's fields and operations by inheritance; its file may be
// registered before or after the base's.
class StampingRecorder : public Recorder {
public:
    void stamp() { ++stamps; }
    int stamps = 0;
};

}  // namespace
}  // namespace ks::test

using ks::test::StampingRecorder;
KS_REGISTER_COMPONENT(StampingRecorder) {
    type.inherits<ks::test::Recorder>().op("stamp", &StampingRecorder::stamp);
}

namespace ks::test {
namespace {

class RegistryTest : public EngineFixture {};

TEST_F(RegistryTest, AnInheritingTypeGetsItsBaseMembersWithoutHangingTheFirstLookUp) {
    // The first global() call runs every registration, this one's inherits() among them.
    const ComponentType* type = TypeRegistry::global().find("StampingRecorder");
    ASSERT_NE(type, nullptr);
    for (const char* op : {"stamp", "ping", "setValue"}) EXPECT_NE(type->op(op), nullptr) << op;
    for (const char* field : {"label", "value", "onUse"}) EXPECT_NE(type->field(field), nullptr) << field;

    loadScene(R"({"objects": [{"name": "S", "components": [{"type": "StampingRecorder", "value": 4}]}]})");
    auto* recorder = object("S").getComponent<StampingRecorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->value, 4) << "an inherited field reads from content";
    EXPECT_TRUE(recorder->invoke("ping"));
    EXPECT_TRUE(recorder->invoke("stamp"));
    EXPECT_EQ(recorder->pings, 1);
    EXPECT_EQ(recorder->stamps, 1);
}

}  // namespace
}  // namespace ks::test
