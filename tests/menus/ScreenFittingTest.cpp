// The 16:9 layout on the screens the game meets: elements kept at their side or their share of
// the width, whole objects scaled to the screen's aspect, the 4:3 replacement scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/Device.h"
#include "foundation/UIFloatingElement.h"
#include "menus/Ratio43Rescale.h"
#include "menus/ScaleToRatio.h"
#include "support/EngineTest.h"
#include "support/NamedCases.h"

namespace menus {
namespace {

struct ScreenCase {
    const char* name;
    int width;
    int height;
    ScreenRatio ratio;
};

class ScreenFittingTest : public EngineTest, public testing::WithParamInterface<ScreenCase> {
protected:
    ~ScreenFittingTest() override {
        engine::Screen::Reset();
        engine::DeviceInfo::Reset();
        Device::Reset();
    }
};

TEST_P(ScreenFittingTest, ElementsKeepTheirSideAndObjectsScaleToTheScreen) {
    const ScreenCase& c = GetParam();
    engine::Screen::SetResolution(c.width, c.height, false);
    engine::DeviceInfo::SetScreenSize(c.width, c.height);
    Device::Reset();
    EXPECT_EQ(Device::ScreenAspect(), c.ratio);
    const float range = static_cast<float>(c.width) / static_cast<float>(c.height);
    constexpr float kHalfHeight = 360.0f;

    // Elements placed for a 16:9 screen, fitted through a camera of the menus' size.
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kHalfHeight;
    using Side = ::UIFloatingElement::UIFloatSide;
    using Type = ::UIFloatingElement::UIFloatType;
    auto fitted = [camera](float x, Side side, Type type) {
        auto* object = engine::GameObject::Create("Floating");
        object->transform().SetLocalPosition({x, 0.0f, 0.0f});
        auto* floating = object->AddComponent<::UIFloatingElement>();
        floating->side = side;
        floating->type = type;
        floating->cam = camera;
        floating->Apply();
        return object->transform().localPosition().x;
    };
    // A button 50 units in from the right edge of a 16:9 screen stays 50 in from the edge.
    EXPECT_NEAR(range * kHalfHeight - fitted(590.0f, Side::Right, Type::Relative), 50.0f, 0.2f);
    EXPECT_NEAR(fitted(-590.0f, Side::Left, Type::Relative) + range * kHalfHeight, 50.0f, 0.2f);
    // A proportional element keeps its share of the width.
    EXPECT_NEAR(fitted(320.0f, Side::Left, Type::Proportional) / (range * kHalfHeight),
                320.0f / 640.0f, 1e-3f);

    auto* scaled = engine::GameObject::Create("Scaled");
    scaled->AddComponent<ScaleToRatio>();
    EXPECT_NEAR(scaled->transform().localScale().x, range / 1.7777778f, 1e-4f);
    // The menus' screens shrink on a narrower screen and keep their size on a wider one.
    auto* shrunk = engine::GameObject::Create("Shrunk");
    {
        engine::BuildScope scope;
        shrunk->AddComponent<ScaleToRatio>()->narrowerOnly = true;
    }
    EXPECT_NEAR(shrunk->transform().localScale().x, std::min(range / 1.7777778f, 1.0f), 1e-4f);
    auto* rescaled = engine::GameObject::Create("Rescaled");
    rescaled->AddComponent<Ratio43Rescale>()->vec = glm::vec3(0.8f);
    // Awake ran with the default vec; what the 4:3 screen does is set in the scene, so run again.
    rescaled->GetComponent<Ratio43Rescale>()->Awake();
    EXPECT_EQ(rescaled->transform().localScale().x, c.ratio == ScreenRatio::Ratio43 ? 0.8f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFittingTest,
    testing::Values(ScreenCase{"Hd169", 1280, 720, ScreenRatio::Ratio169},
                    ScreenCase{"Wxga1610", 1280, 800, ScreenRatio::Ratio1610},
                    ScreenCase{"Xga43", 1024, 768, ScreenRatio::Ratio43},
                    ScreenCase{"Phone195", 2340, 1080, ScreenRatio::Ratio169},
                    ScreenCase{"Ultrawide219", 2560, 1080, ScreenRatio::Ratio169}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menus
