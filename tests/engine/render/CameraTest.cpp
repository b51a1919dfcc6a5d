/*
 * Checks the camera's conversions between world, screen and viewport positions and the rays cast
 * through them. The parameterised tests apply the same geometric rules to perspective and
 * orthographic cameras with various poses and viewports, comparing conversions with each other
 * instead of with fixed numbers. The later tests pin exact pixels on a 1280 by 720 screen, then
 * cover the choice of the main camera and changes of screen size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTest.h"

using engine::Camera;

namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    // The viewport as fractions of the screen, counted from the lower left. {0.5, 0, 0.5, 0.5} on
    // 1280 by 720 is the 640 by 360 pixels starting at (640, 0).
    engine::Rect rect;
    glm::vec3 position;
    // Rotation in degrees.
    glm::vec3 euler;
};

const CameraCase kCameras[] = {
    {"perspective", false, {0, 0, 1, 1}, {0, 0, -10}, {0, 0, 0}},
    {"turned and raised", false, {0, 0, 1, 1}, {3, 5, -8}, {20, 35, 0}},
    {"rolled", false, {0, 0, 1, 1}, {0, 1, -4}, {0, 0, 30}},
    {"lower-right viewport", false, {0.5f, 0.0f, 0.5f, 0.5f}, {0, 0, -6}, {0, -15, 0}},
    {"orthographic HUD", true, {0, 0, 1, 1}, {0, 0, -10}, {0, 0, 0}},
    {"orthographic turned", true, {0.25f, 0.25f, 0.5f, 0.5f}, {2, 2, 2}, {45, 90, 0}},
};

}  // namespace

class CameraProjectionTest : public RenderTest, public testing::WithParamInterface<CameraCase> {
protected:
    Camera* Make() {
        const CameraCase& c = GetParam();
        Camera* cam = MakeCamera(c.position);
        cam->transform().SetEulerAngles(c.euler);
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 4.0f;
        cam->rect = c.rect;
        return cam;
    }
};

TEST_P(CameraProjectionTest, ScreenPointsRoundTripAndRaysPassThroughThem) {
    Camera* cam = Make();
    // Points spread through the view volume, in camera space (x, y as fractions, z depth).
    const glm::vec3 viewportPoints[] = {
        {0.5f, 0.5f, 5.0f}, {0.1f, 0.9f, 2.0f}, {0.95f, 0.05f, 30.0f}, {0.3f, 0.6f, 0.5f}};
    for (const glm::vec3& vp : viewportPoints) {
        // Starting from viewport fractions guarantees points inside the view for each camera;
        // fixed world points would fall outside some of them.
        const glm::vec3 world = cam->ViewportToWorldPoint(vp);
        const glm::vec3 screen = cam->WorldToScreenPoint(world);
        EXPECT_TRUE(Near(cam->ScreenToWorldPoint(screen), world, 1e-3f));
        // The third screen component is the depth in front of the camera, in world units.
        EXPECT_NEAR(screen.z, vp.z, 1e-3f);
        EXPECT_TRUE(Near(cam->ScreenToViewportPoint(screen), vp, 1e-4f));

        const engine::Ray ray = cam->ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Measured from the ray's origin, not the camera's position, because orthographic rays
        // start beside the camera.
        const glm::vec3 toPoint = world - ray.origin;
        // Takes away the part of toPoint along the ray and leaves its distance from it. For
        // toPoint (3, 0, 4) and direction (0, 0, 1) the dot product is 4 and (3, 0, 0) remains, a
        // miss by 3. This holds only for a direction of length 1, checked above.
        const glm::vec3 offRay = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
        EXPECT_LT(glm::length(offRay), 2e-3f) << "ray misses the point";
        // The distance alone would also accept a point on the line behind the origin.
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f) << "point behind the ray";
    }
}

TEST_P(CameraProjectionTest, RightAndUpOfTheCameraAreRightAndUpOnScreen) {
    Camera* cam = Make();
    // A point straight ahead must land in the middle of the camera's own viewport, not of the
    // screen. For the lower-right viewport that is (960, 180).
    const glm::vec3 ahead = cam->transform().position() + cam->transform().forward() * 5.0f;
    const glm::vec3 centre = cam->WorldToScreenPoint(ahead);
    const engine::Rect px = cam->pixelRect();
    EXPECT_NEAR(centre.x, px.x + px.width * 0.5f, 1e-2f);
    EXPECT_NEAR(centre.y, px.y + px.height * 0.5f, 1e-2f);
    // The step follows the camera's own axes, so the rule holds for turned and rolled cameras too.
    // Screen y grows upwards.
    EXPECT_GT(cam->WorldToScreenPoint(ahead + cam->transform().right()).x, centre.x);
    EXPECT_GT(cam->WorldToScreenPoint(ahead + cam->transform().up()).y, centre.y);
    EXPECT_TRUE(Near(cam->ViewportPointToRay({0.5f, 0.5f, 0}).direction, cam->transform().forward(),
                     1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraProjectionTest, testing::ValuesIn(kCameras),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "lower-right viewport" becomes "lower_right_viewport". Names must
                             // still differ after the replacement.
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return n;
                         });

// The angle is the full vertical one: 45 degrees lie on each side of the axis, and tan 45 is 1.
TEST_F(RenderTest, PerspectiveFieldOfViewSpansTheScreenHeight) {
    Camera* cam = MakeCamera({0, 0, 0});
    cam->fieldOfView = 90.0f;
    // At 90 degrees the top edge at depth d is d above the axis.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 10, 10}).y, 720.0f, 1e-2f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, -10, 10}).y, 0.0f, 1e-2f);
    // Wider screen, same vertical span.
    EXPECT_NEAR(cam->WorldToScreenPoint({10.0f * 1280.0f / 720.0f, 0, 10}).x, 1280.0f, 1e-1f);
}

// A size of 360 shows 720 units on 720 rows. The point (100, -50) lands at 640 + 100 = 740 and 360
// - 50 = 310, and its depth is its z plus 10, as the camera stands at z -10.
TEST_F(RenderTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->orthographic = true;
    cam->orthographicSize = 360.0f;
    // One world unit per pixel at 720 rows, whatever the depth.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({100, -50, 0}), {740, 310, 10}, 1e-2f));
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({100, -50, 90}), {740, 310, 100}, 1e-2f));
    // The way back: the ray starts at the point's own x and y and runs parallel to the view axis.
    const engine::Ray ray = cam->ScreenPointToRay({740, 310, 0});
    EXPECT_TRUE(Near(ray.direction, {0, 0, 1}));
    EXPECT_NEAR(ray.origin.x, 100.0f, 1e-3f);
    EXPECT_NEAR(ray.origin.y, -50.0f, 1e-3f);
}

TEST_F(RenderTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    Camera* other = MakeCamera({0, 0, 0});
    // A camera without the tag is not used as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = MakeCamera({0, 0, 0});
    main->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), main);
    // Disabling removes the camera from main() and from allCameras(), although it still exists and
    // keeps its tag.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(RenderTest, ScreenSizeChangesTheViewport) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // The right half of 800 columns starts at 400 and is 400 wide; the aspect follows the
    // viewport, not the whole screen.
    engine::Screen::SetResolution(800, 600, false);
    EXPECT_EQ(cam->pixelRect(), (engine::Rect{400, 0, 400, 600}));
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 600.0f);
    // Zero and negative sizes are raised to 1, while the full screen flag is still applied.
    engine::Screen::SetResolution(0, -5, true);
    EXPECT_EQ(engine::Screen::width(), 1);
    EXPECT_EQ(engine::Screen::height(), 1);
    EXPECT_TRUE(engine::Screen::fullScreen());
}
