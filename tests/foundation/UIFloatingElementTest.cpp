// Elements laid out for 16:9 fitted to other screens.
#include "foundation/UIFloatingElement.h"

#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "foundation/Device.h"
#include "support/EngineTest.h"

namespace {

using Side = UIFloatingElement::UIFloatSide;
using Type = UIFloatingElement::UIFloatType;

struct FitCase {
    const char* name;
    int width, height;
    Type type;
    Side side;
    float parentScale;
    float x;          // design local x
    float expectedX;  // on this screen
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FloatingElementTest : public EngineTest {
protected:
    ~FloatingElementTest() override { engine::DeviceInfo::Reset(); }
};

class UIFloatingElementTest : public FloatingElementTest,
                              public testing::WithParamInterface<FitCase> {};

// The HUD camera's half height is 5, so at 16:9 the right edge is at 8.8885 and at 21:9
// (2.3333) at 11.667: an element anchored right moves out by their difference, one anchored
// left by as much the other way; a proportional one keeps its share of the width.
TEST_P(UIFloatingElementTest, MovesOnceForTheScreenAndGoes) {
    const FitCase& c = GetParam();
    engine::DeviceInfo::SetScreenSize(c.width, c.height);
    auto* camera = engine::GameObject::Create("HUD Camera")->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    auto* parent = engine::GameObject::Create("Panel");
    parent->transform().SetLocalScale(glm::vec3(c.parentScale));
    auto* element = engine::GameObject::Create("Element", &parent->transform());
    element->transform().SetLocalPosition({c.x, 2.0f, -0.5f});
    auto* anchor = element->AddComponent<UIFloatingElement>();
    anchor->cam = camera;
    anchor->type = c.type;
    anchor->side = c.side;
    RunFrames(3);
    EXPECT_TRUE(Near(element->transform().localPosition(), {c.expectedX, 2.0f, -0.5f}, 1e-3f));
    EXPECT_EQ(element->GetComponent<UIFloatingElement>(), nullptr) << "applies once";
}

constexpr float kWide = 7.0f / 3.0f;  // 21:9 as 2520 x 1080
constexpr float kNarrow = 4.0f / 3.0f;

INSTANTIATE_TEST_SUITE_P(
    Screens, UIFloatingElementTest,
    testing::Values(
        FitCase{"DesignScreenRight", 1280, 720, Type::Relative, Side::Right, 1.0f, 7.0f,
                7.0f + (16.0f / 9.0f - UIFloatingElement::designLimit) * 5.0f},
        FitCase{"WideRight", 2520, 1080, Type::Relative, Side::Right, 1.0f, 7.0f,
                7.0f + (kWide - UIFloatingElement::designLimit) * 5.0f},
        FitCase{"WideLeft", 2520, 1080, Type::Relative, Side::Left, 1.0f, -7.0f,
                -7.0f - (kWide - UIFloatingElement::designLimit) * 5.0f},
        FitCase{"NarrowLeft", 1024, 768, Type::Relative, Side::Left, 1.0f, -6.0f,
                -6.0f + (UIFloatingElement::designLimit - kNarrow) * 5.0f},
        // Under a parent scaled by 4 the same shift on screen is a quarter in local units.
        FitCase{"NarrowLeftScaledParent", 1024, 768, Type::Relative, Side::Left, 4.0f, -1.5f,
                -1.5f + (UIFloatingElement::designLimit - kNarrow) * 5.0f / 4.0f},
        FitCase{"WideProportional", 2520, 1080, Type::Proportional, Side::Left, 1.0f, 3.0f,
                3.0f / UIFloatingElement::designLimit* kWide},
        // No screen size known (no window): nothing to fit to.
        FitCase{"NoScreen", 0, 0, Type::Relative, Side::Right, 1.0f, 7.0f, 7.0f}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST_F(FloatingElementTest, RemovedBeforeItStartsItLeavesTheElementWhereItIs) {
    engine::DeviceInfo::SetScreenSize(2520, 1080);
    auto* element = engine::GameObject::Create("Element");
    element->transform().SetLocalPosition({7.0f, 0.0f, 0.0f});
    element->AddComponent<UIFloatingElement>();
    UIFloatingElement::RemoveFrom(*element);
    RunFrames(2);
    EXPECT_FLOAT_EQ(element->transform().localPosition().x, 7.0f);
}

}  // namespace
