#include <gmock/gmock.h>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlInputSource.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"
#include "engine/sdl/SdlLibrary.h"
#include "support/EngineTest.h"

using engine::Color;
using engine::GameObject;
using engine::Material;

namespace {

constexpr int kHudLayer = 5;

// Keeps the GL driver loaded until exit. Mesa leaves a few allocations behind when its
// driver is unloaded; with the driver still mapped the leak report can name it, and the
// suppressions in lsan.supp match.
void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string_view::npos) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
            }
            return 0;
        },
        nullptr);
}

// Counts pixels in a screen rectangle that pass a test.
template <class Pred>
int CountPixels(const engine::Image& img, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += pred(img.GetPixel(x, y)) ? 1 : 0;
        }
    }
    return n;
}

bool White(const Color& c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}

// A real window drawn by the GL backend: a race camera and an orthographic HUD camera over it
// (one world unit per pixel, origin at the screen centre). Every test runs on a GL 3.3 core
// context and on an OpenGL ES 3.0 one, and expects the same pixels from both.
class DisplayTest : public EngineTest, public testing::WithParamInterface<engine::GlApi> {
protected:
    void SetUp() override {
        if (!engine::Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        unsetenv("CS_GLES");  // the parameter alone picks the API
        engine::RenderSettings::Reset();
        engine::WindowSettings settings;
        settings.vsync = false;
        settings.gles = GetParam() == engine::GlApi::Es30;
        window = engine.AddSystem(std::make_unique<engine::Window>(settings));
        ASSERT_EQ(window->api(), GetParam());
        // The device answers with what the window has: its GPU's name and its size.
        EXPECT_EQ(engine::DeviceInfo::graphicsDeviceName(), engine::GlContext::CurrentRenderer());
        EXPECT_NE(engine::DeviceInfo::graphicsDeviceName(), "");
        EXPECT_EQ(engine::DeviceInfo::screenWidth(), 1280);
        // The driver really made the kind of context asked for.
        EXPECT_EQ(window->glVersion().starts_with("OpenGL ES 3."),
                  GetParam() == engine::GlApi::Es30)
            << window->glVersion();
        render = engine.AddSystem(
            std::make_unique<engine::RenderSystem>(std::make_unique<engine::GlRenderer>(*window)));
        PinGlDriver();

        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({0, 0, -6});
        raceCamera = camGo->AddComponent<engine::Camera>();
        raceCamera->clearFlags = engine::CameraClearFlags::SolidColor;
        raceCamera->backgroundColor = Color(0.0f, 0.0f, 0.4f);
        raceCamera->cullingMask = ~(1u << kHudLayer);

        auto* hudGo = GameObject::Create("HUD Camera");
        hudGo->transform().SetPosition({0, 0, -10});
        hud = hudGo->AddComponent<engine::Camera>();
        hud->orthographic = true;
        hud->orthographicSize = 360.0f;
        hud->depth = 1.0f;
        hud->clearFlags = engine::CameraClearFlags::Depth;
        hud->cullingMask = 1u << kHudLayer;
    }

    void TearDown() override {
        engine::Screen::Reset();
        engine::DeviceInfo::Reset();
    }

    engine::MeshRenderer* Box(const char* shader, Color color, glm::vec3 position, float size) {
        auto material = std::make_shared<Material>(shader);
        material->SetColor(color);
        auto* go = GameObject::Create("Box");
        go->transform().SetPosition(position);
        return go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(glm::vec3(size)), material);
    }

    engine::TextMesh* HudText(const char* text, glm::vec2 position) {
        auto* go = GameObject::Create(text);
        go->SetLayer(kHudLayer);
        go->transform().SetPosition({position, 0});
        auto* t = go->AddComponent<engine::TextMesh>();
        t->SetText(text);
        t->characterSize = 64.0f;
        t->fontSize = 64;
        t->anchor = engine::TextAnchor::MiddleCenter;
        return t;
    }

    // Draws one frame and returns it.
    engine::Image Frame(const std::filesystem::path& png = {}) {
        EXPECT_TRUE(engine::Screenshot::CaptureScreenshot(png));
        RunFrames(1);
        return render->lastCapture();
    }

    engine::Window* window = nullptr;
    engine::RenderSystem* render = nullptr;
    engine::Camera* raceCamera = nullptr;
    engine::Camera* hud = nullptr;
};

}  // namespace

TEST_P(DisplayTest, BoxAndHudTextShowWhereTheyShould) {
    Box("Unlit", Color::Red(), {0, 0, 0}, 2.0f);
    HudText("GO!", {-400, 200});
    HudText("千米/时", {350, -250});
    const auto path = std::filesystem::temp_directory_path() /
                      ("cs-render-display-" + std::to_string(getpid()) + ".png");
    const engine::Image img = Frame(path);

    ASSERT_EQ(img.width(), 1280);
    ASSERT_EQ(img.height(), 720);
    const Color centre = img.GetPixel(640, 360);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.g, 0.1f);
    EXPECT_LT(centre.b, 0.1f);
    const Color corner = img.GetPixel(5, 5);
    EXPECT_LT(corner.r, 0.05f);
    EXPECT_NEAR(corner.b, 0.4f, 0.02f);

    // Text pixels around each label's centre, none in an empty stretch of the HUD.
    const int go = CountPixels(img, 240 - 100, 560 - 50, 240 + 100, 560 + 50, White);
    const int speed = CountPixels(img, 990 - 160, 110 - 50, 990 + 160, 110 + 50, White);
    EXPECT_GT(go, 300) << "\"GO!\" not drawn";
    EXPECT_GT(speed, 600) << "\"千米/时\" not drawn";
    EXPECT_EQ(CountPixels(img, 900, 500, 1200, 700, White), 0);

    ASSERT_TRUE(render->lastCaptureWritten());
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    file.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(path);
}

TEST_P(DisplayTest, LightingShowsTheFrontFacesOfLitMeshes) {
    auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    engine::RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
    // The light travels along +Z, into the faces that look at the camera.
    engine::MeshRenderer* box = Box("Standard", Color::White(), {0, 0, 0}, 2.0f);
    EXPECT_GT(Frame().GetPixel(640, 360).g, 0.95f);
    // Mirrored by a negative scale, the same faces stay in front.
    box->transform().SetLocalScale({-1, 1, 1});
    EXPECT_GT(Frame().GetPixel(640, 360).g, 0.95f);

    // Light from behind leaves only the ambient part on the face we see; if back faces were
    // drawn instead of front ones the box would look lit.
    sun->transform().SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(Frame().GetPixel(640, 360).g, 0.2f, 0.03f);
}

TEST_P(DisplayTest, TransparentMaterialsBlendAndFogTintsTheDistance) {
    Box("Unlit", Color::Red(), {0, 0, 0}, 2.0f);
    auto* glass = Box("Unlit/Transparent", Color(1, 1, 1, 0.5f), {0, 0, -2}, 1.0f);
    Color c = Frame().GetPixel(640, 360);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_NEAR(c.g, 0.5f, 0.03f);
    EXPECT_NEAR(c.b, 0.5f, 0.03f);

    glass->SetEnabled(false);
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = Color(0, 1, 0);
    engine::RenderSettings::fogStartDistance = 0.0f;
    engine::RenderSettings::fogEndDistance = 10.0f;
    c = Frame().GetPixel(640, 360);
    // About 5 units away with fog from 0 to 10: half red, half fog.
    EXPECT_NEAR(c.r, 0.5f, 0.06f);
    EXPECT_NEAR(c.g, 0.5f, 0.06f);
}

TEST_P(DisplayTest, GaugeMaterialFillsUpToItsProgress) {
    auto material = std::make_shared<Material>("UI/Gauge");
    material->SetColor(Color::Green());
    auto* go = GameObject::Create("Gauge");
    go->SetLayer(kHudLayer);
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(400, 40), material);
    material->SetFloat("_Progress", 0.5f);
    const engine::Image img = Frame();
    // The quad spans x 440..840 on screen; half of it is filled.
    EXPECT_GT(img.GetPixel(500, 360).g, 0.9f);
    EXPECT_GT(img.GetPixel(630, 360).g, 0.9f);
    EXPECT_LT(img.GetPixel(660, 360).g, 0.1f);
    EXPECT_LT(img.GetPixel(820, 360).g, 0.1f);
}

TEST_P(DisplayTest, WindowEventsReachTheInputSystemAndTheScreen) {
    // The window pumps before the input system polls, so events count in the same frame.
    auto* input = engine.AddSystem(std::make_unique<engine::InputSystem>());
    auto* source = static_cast<engine::SdlInputSource*>(
        input->AddSource(std::make_unique<engine::SdlInputSource>()));
    window->SetInputSource(source);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_UP;
    SDL_PushEvent(&key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 700;
    SDL_PushEvent(&click);
    RunFrames(1);
    EXPECT_TRUE(input->keyDown(engine::KeyCode::UpArrow));
    EXPECT_GT(input->axisRaw("Throttle"), 0.0f);
    ASSERT_EQ(input->touches().size(), 1u);
    EXPECT_EQ(input->touches()[0].position, glm::vec2(100, 20));

    SDL_SetWindowSize(window->handle(), 800, 600);
    RunUntil([] { return engine::Screen::width() == 800; }, 200);
    EXPECT_EQ(engine::Screen::height(), 600);
    EXPECT_EQ(engine::DeviceInfo::screenWidth(), 800);
    EXPECT_EQ(engine::DeviceInfo::screenHeight(), 600);
    EXPECT_EQ(Frame().width(), 800);
}

TEST_P(DisplayTest, TexturesMapAcrossTheQuadAndFollowTheMaterialOffset) {
    auto texture = std::make_shared<engine::Texture>(2, 1, "Halves");
    texture->image().SetPixel(0, 0, Color::Red());
    texture->image().SetPixel(1, 0, Color::Blue());
    texture->filterMode = engine::FilterMode::Point;
    texture->Apply();
    auto material = std::make_shared<Material>("Unlit");
    material->SetMainTexture(texture);
    auto* go = GameObject::Create("Picture");
    go->SetLayer(kHudLayer);
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(400, 200), material);

    engine::Image img = Frame();
    EXPECT_GT(img.GetPixel(540, 360).r, 0.9f);
    EXPECT_GT(img.GetPixel(740, 360).b, 0.9f);

    // Half a turn of offset on a repeating texture swaps the halves.
    material->SetMainTextureOffset({0.5f, 0.0f});
    img = Frame();
    EXPECT_GT(img.GetPixel(540, 360).b, 0.9f);
    EXPECT_GT(img.GetPixel(740, 360).r, 0.9f);
}

TEST_P(DisplayTest, TheSkyGradientFillsWhatTheSceneLeavesWithTheSunWhereTheLightComesFrom) {
    engine::RenderSettings::skyGradient = true;
    engine::RenderSettings::skyColor = Color(0.1f, 0.3f, 0.9f);
    engine::RenderSettings::skyHorizonColor = Color(0.7f, 0.75f, 0.8f);
    engine::RenderSettings::sunColor = Color(1.0f, 0.9f, 0.6f);
    raceCamera->clearFlags = engine::CameraClearFlags::Skybox;
    // The light travels towards the camera, so the sun sits in the middle of the view.
    GameObject::Create("Sun")->AddComponent<engine::Light>()->transform().SetEulerAngles(
        {0, 180, 0});
    engine::Image img = Frame();
    const Color sun = img.GetPixel(640, 360);
    const Color horizon = img.GetPixel(100, 360);
    const Color overhead = img.GetPixel(100, 715);
    EXPECT_GT(sun.r, horizon.r + 0.2f);
    EXPECT_NEAR(horizon.b, 0.8f, 0.05f);
    // Bluer and deeper upwards.
    EXPECT_GT(overhead.b - overhead.r, horizon.b - horizon.r + 0.2f);

    // What the scene draws stays in front of the sky.
    Box("Unlit", Color::Red(), {0, 0, 0}, 1.0f);
    img = Frame();
    EXPECT_GT(img.GetPixel(640, 360).r, 0.9f);
    EXPECT_LT(img.GetPixel(640, 360).g, 0.1f);
}

TEST_P(DisplayTest, SunShadowsDarkenTheGroundUnderTheirCastersOnly) {
    engine::RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
    engine::RenderSettings::ambientGroundLight = Color(0.2f, 0.2f, 0.2f);
    engine::RenderSettings::shadowDistance = 20.0f;
    engine::RenderSettings::shadowMapSize = 512;
    engine::RenderSettings::shadowStrength = 1.0f;
    // Straight down.
    GameObject::Create("Sun")->AddComponent<engine::Light>()->transform().SetEulerAngles(
        {90, 0, 0});
    auto ground = std::make_shared<Material>("Standard");
    auto* plane = GameObject::Create("Ground");
    plane->transform().SetPosition({0, -1, 2});
    plane->AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(20, 20), ground);
    engine::MeshRenderer* caster = Box("Standard", Color::White(), {0, 0.5f, 2}, 1.0f);
    caster->castShadows = true;
    // The ground right under the box (seen under it from the camera) and 3 m beside it.
    engine::Image img = Frame();
    EXPECT_LT(img.GetPixel(640, 282).g, 0.3f);
    EXPECT_GT(img.GetPixel(873, 282).g, 0.9f);

    caster->castShadows = false;
    img = Frame();
    EXPECT_GT(img.GetPixel(640, 282).g, 0.9f);
}

TEST_P(DisplayTest, AMeshThatLetItsArraysGoKeepsDrawingFromTheBackendsCopy) {
    engine::MeshRenderer* box = Box("Unlit", Color::Red(), {0, 0, 0}, 2.0f);
    std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Box(glm::vec3(2.0f));
    mesh->MarkNoLongerReadable();
    box->SetMesh(mesh);
    EXPECT_GT(Frame().GetPixel(640, 360).r, 0.9f);
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_EQ(mesh->vertexCount(), 24u);
    // Out of sight for longer than an unused copy is normally kept.
    box->SetEnabled(false);
    RunFrames(200);
    box->SetEnabled(true);
    EXPECT_GT(Frame().GetPixel(640, 360).r, 0.9f);
}

TEST_P(DisplayTest, EdgeSmoothingSoftensTheStairsOfASlantedEdge) {
    raceCamera->backgroundColor = Color::Black();
    engine::MeshRenderer* box = Box("Unlit", Color::White(), {0, 0, 0}, 2.0f);
    box->transform().SetEulerAngles({0, 0, 7});
    // Pixels between black and white along the box's outline.
    auto between = [](const Color& c) { return c.g > 0.15f && c.g < 0.85f; };
    const int hard = CountPixels(Frame(), 300, 100, 980, 620, between);
    engine::RenderSettings::smoothEdges = true;
    const int smooth = CountPixels(Frame(), 300, 100, 980, 620, between);
    EXPECT_EQ(hard, 0);
    EXPECT_GT(smooth, 150);
}

// A camera with a target texture draws into the texture, not onto the screen: the picture
// shows its box on a see-through background, and the screen shows the picture only where a
// quad carries it.
TEST_P(DisplayTest, ACameraWithATargetTextureTakesAPictureOffTheScreen) {
    constexpr int kStudioLayer = 7;
    raceCamera->cullingMask &= ~(1u << kStudioLayer);
    engine::MeshRenderer* subject = Box("Unlit", Color::Green(), {100, 0, 0}, 2.0f);
    subject->gameObject().SetLayer(kStudioLayer);
    auto* studioGo = GameObject::Create("Studio Camera");
    studioGo->transform().SetPosition({100, 0, -6});
    auto* studio = studioGo->AddComponent<engine::Camera>();
    studio->cullingMask = 1u << kStudioLayer;
    studio->clearFlags = engine::CameraClearFlags::SolidColor;
    studio->backgroundColor = Color(1.0f, 0.0f, 1.0f, 0.0f);
    auto picture = std::make_shared<engine::Texture>(128, 64, "Picture");
    studio->targetTexture = picture;
    const uint64_t version = picture->version();

    engine::Image screen = Frame();
    EXPECT_GT(picture->version(), version) << "the picture was not read back";
    const Color middle = picture->image().GetPixel(64, 32);
    EXPECT_GT(middle.g, 0.9f);
    EXPECT_GT(middle.a, 0.99f);
    EXPECT_LT(picture->image().GetPixel(2, 2).a, 0.01f) << "the background lost its alpha";
    // Nothing of the studio reached the screen: its middle is the race camera's blue.
    EXPECT_LT(screen.GetPixel(640, 360).g, 0.1f);

    // The picture on a HUD quad, the studio switched off.
    studio->SetEnabled(false);
    auto material = std::make_shared<Material>("Unlit/Transparent");
    material->SetMainTexture(picture);
    auto* quad = GameObject::Create("Quad");
    quad->SetLayer(kHudLayer);
    quad->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(256, 128), material);
    screen = Frame();
    EXPECT_GT(screen.GetPixel(640, 360).g, 0.9f);
    // Its see-through corners leave the blue behind.
    EXPECT_GT(screen.GetPixel(640 - 124, 360 - 60).b, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(BothApis, DisplayTest,
                         testing::Values(engine::GlApi::Core33, engine::GlApi::Es30),
                         [](const testing::TestParamInfo<engine::GlApi>& info) {
                             return info.param == engine::GlApi::Es30 ? "Es30" : "Gl33";
                         });
