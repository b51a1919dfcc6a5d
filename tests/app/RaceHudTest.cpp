// The race's HUD as the window builds it, run headless through the engine: what it shows
// during the countdown, its gauges, labels and languages, the minimap, the touch controls'
// faces and the Desert's arrow.
#include "app/RaceHud.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/RaceLayers.h"
#include "app/WindowRace.h"
#include "career/GameTexts.h"
#include "career/Options.h"
#include "career/PrefsKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Utf8.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "hud/Minimap.h"
#include "hud/SpeedDisplay.h"
#include "hud/TouchControlsReveal.h"
#include "hud/UIControl.h"
#include "race/Countdown.h"
#include "race/DesertArrow.h"
#include "race/GameController.h"
#include "race/TrackController.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"
#include "vehicle/CarNameDisplay.h"

namespace app {
namespace {

using setup::TrackInfo;

// 60 frames a second at the race's time scale of 1.5: 40 frames a second of game time.
constexpr int kFramesPerGameSecond = 40;

class RaceHudTest : public EngineTest {
protected:
    void TearDown() override {
        engine::AudioListener::ResetState();
        engine::PlayerPrefs::DeleteKey(career::PrefsKeys::language);
        vehicle::CarNameDisplay::keepOutZones.clear();
    }

    void SetUp() override {
        auto input = std::make_unique<engine::InputSystem>();
        script = static_cast<engine::ScriptedInputSource*>(
            input->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        engine.AddSystem(std::move(input));
        engine.AddSystem(
            std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderer>()));
        engine.AddSystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>()));
        setup::NameManager::Init();
        GameScenes::RegisterAll(engine);
    }

    // A race of four on the track, its HUD built as the window builds it, up to the moment
    // the countdown starts.
    void Load(TrackInfo::Track track) {
        setup::Global::raceData = setup::RaceData(3, TrackInfo(track));
        ASSERT_TRUE(engine::SceneManager::LoadScene(TrackInfo::LevelName(track)));
        RunFrames(1);
        control = race::GameController::instance;
        ASSERT_NE(control, nullptr);
        WindowRace* window = WindowRace::EnsureOn(control, false);
        ASSERT_TRUE(RunUntil([&] { return window->started(); }, 60));
        ui = dynamic_cast<hud::UIControl*>(control->ui.get());
        ASSERT_NE(ui, nullptr);
    }

    engine::GameObject* Hud() const { return engine::GameObject::Find(RaceHud::kRootName); }

    // Every enabled camera that draws the layer.
    int CamerasSeeing(int layer) const {
        int seeing = 0;
        for (auto* camera : engine::GameObject::FindObjectsOfType<engine::Camera>()) {
            if (camera->isActiveAndEnabled() && (camera->cullingMask & (1u << layer)) != 0) {
                ++seeing;
            }
        }
        return seeing;
    }

    // The texts of the HUD's labels, shown or not.
    std::set<std::string> HudTexts() const {
        std::set<std::string> texts;
        for (auto* text : Hud()->GetComponentsInChildren<engine::TextMesh>(true)) {
            texts.insert(text->text());
        }
        return texts;
    }

    engine::ScriptedInputSource* script = nullptr;
    race::GameController* control = nullptr;
    hud::UIControl* ui = nullptr;
};

// The race turns the HUD's camera off while the intro camera flies; the countdown must still
// be seen, each digit most of its second, large in the middle of the screen.
TEST_F(RaceHudTest, EachCountdownDigitIsSeenAndOpaqueThroughMostOfItsSecond) {
    Load(TrackInfo::Track::Monza);
    race::Countdown* countdown = ui->countdown.get();
    ASSERT_NE(countdown, nullptr);
    const int layer = countdown->gameObject().layer();
    auto* digit = countdown->GetComponentInChildren<engine::TextMesh>();
    ASSERT_NE(digit, nullptr);
    struct Moment {
        double gameSeconds;
        const char* shows;
    };
    // "3" at 1 s, "2" at 2 s, "1" at 3 s and "GO!" at the start, 4 s.
    const Moment moments[] = {{1.3, "3"}, {1.65, "3"}, {2.5, "2"}, {3.5, "1"}, {4.5, "GO!"}};
    int frame = 0;
    for (const Moment& m : moments) {
        const int at = static_cast<int>(m.gameSeconds * kFramesPerGameSecond);
        RunFrames(at - frame);
        frame = at;
        SCOPED_TRACE(m.gameSeconds);
        ASSERT_TRUE(countdown->gameObject().activeInHierarchy());
        EXPECT_EQ(digit->text(), m.shows);
        EXPECT_GT(countdown->material->color().a, 0.9f);
        EXPECT_EQ(CamerasSeeing(layer), 1);
        // Large: an em is more than a fifth of the HUD's height.
        EXPECT_GT(digit->characterSize * countdown->transform().localScale().y,
                  0.2f * 2.0f * RaceHud::kViewHalfHeight);
        EXPECT_LT(std::abs(countdown->transform().localPosition().y), 2.0f);
    }
    // Gone a second after "GO!", and its camera with it.
    RunFrames(6 * kFramesPerGameSecond - frame);
    EXPECT_FALSE(countdown->gameObject().activeInHierarchy());
    EXPECT_EQ(CamerasSeeing(RaceLayers::kCountdown), 0);
}

TEST_F(RaceHudTest, TheSpeedGaugeAndTheRevBarFillWithSpeedAndRevsAndTheGearIsShown) {
    Load(TrackInfo::Track::Test);
    hud::SpeedDisplay* speed = ui->speedDisplay.get();
    ASSERT_NE(speed, nullptr);
    ASSERT_TRUE(speed->speedBarMaterial);
    ASSERT_TRUE(speed->rpmBarMaterial);
    // Drawn by a shader that fills up to "_Progress": a plain one shows a full bar always.
    for (const auto& bar : {speed->speedBarMaterial, speed->rpmBarMaterial}) {
        EXPECT_EQ(bar->shader().effect(), engine::ShaderEffect::FillProgress);
    }
    auto* drivetrain = control->cars[0]->GetComponent<engine::Drivetrain>();
    RunFrames(1);
    EXPECT_LT(speed->speedBarMaterial->GetFloat("_Progress"), 0.05f);
    EXPECT_EQ(speed->rpmDisplay->text(), "1 档");
    ASSERT_TRUE(RunUntil([&] { return control->raceStarted; }, 6 * kFramesPerGameSecond));
    // Flat out for a while: the gauge and the revs move, the gear climbs.
    script->PressKey(engine.framesRun() + 1, engine::KeyCode::UpArrow);
    RunFrames(4 * kFramesPerGameSecond);
    const float progress = speed->speedBarMaterial->GetFloat("_Progress");
    EXPECT_NEAR(progress,
                hud::SpeedDisplay::GaugeProgress(drivetrain->DisplaySpeed(), speed->maxSpeed),
                0.02f);
    EXPECT_GT(progress, 0.3f);
    EXPECT_GT(speed->rpmBarMaterial->GetFloat("_Progress"), 0.1f);
    EXPECT_GT(drivetrain->gear(), engine::Drivetrain::kFirst);
    EXPECT_EQ(speed->rpmDisplay->text(), hud::SpeedDisplay::GearName(drivetrain->gear()) + " 档");
}

TEST_F(RaceHudTest, GearNamesReadAsTheGateReads) {
    EXPECT_EQ(hud::SpeedDisplay::GearName(engine::Drivetrain::kReverse), "R");
    EXPECT_EQ(hud::SpeedDisplay::GearName(engine::Drivetrain::kNeutral), "N");
    EXPECT_EQ(hud::SpeedDisplay::GearName(engine::Drivetrain::kFirst), "1");
    EXPECT_EQ(hud::SpeedDisplay::GearName(engine::Drivetrain::kFirst + 4), "5");
    EXPECT_FLOAT_EQ(hud::SpeedDisplay::RevsProgress(3500.0f, 7000.0f), 0.5f);
    EXPECT_FLOAT_EQ(hud::SpeedDisplay::RevsProgress(9000.0f, 7000.0f), 1.0f);
    EXPECT_FLOAT_EQ(hud::SpeedDisplay::RevsProgress(3500.0f, 0.0f), 0.0f);
}

// One language throughout the race's screen: the labels, the speed's unit, the warnings, the
// pause panel, the help and the results screen, in Chinese by default and in English as the
// player's option.
struct LanguageCase {
    const char* name;
    career::GameLanguage language;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
    std::string speedUnit;
    std::string gearOnTheGrid;
};

class RaceHudLanguageTest : public RaceHudTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(RaceHudLanguageTest, EveryWordOfTheRaceScreenIsInTheChosenLanguage) {
    career::Options::SetLanguage(GetParam().language);
    Load(TrackInfo::Track::Test);
    RunFrames(2);
    const std::set<std::string> texts = HudTexts();
    for (const std::string& text : GetParam().shown) {
        EXPECT_TRUE(texts.contains(text)) << text;
    }
    for (const std::string& text : GetParam().absent) {
        EXPECT_FALSE(texts.contains(text)) << text;
    }
    // The speed carries its unit in that language.
    EXPECT_TRUE(ui->speedDisplay->speedDisplay->text().ends_with(GetParam().speedUnit))
        << ui->speedDisplay->speedDisplay->text();
    EXPECT_EQ(ui->speedDisplay->rpmDisplay->text(), GetParam().gearOnTheGrid);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, RaceHudLanguageTest,
    testing::Values(LanguageCase{"Chinese",
                                 career::GameLanguage::Chinese,
                                 {"圈", "名次", "逆行！", "已暂停", "Esc：继续　　回车：退出比赛",
                                  "完成！", "刹车", "操作说明", "继续", "再赛一次"},
                                 {"Lap", "Position", "WRONG WAY", "PAUSED", "FINISHED", "Brake",
                                  "Controls", "Continue"},
                                 " 千米/时",
                                 "1 档"},
                    LanguageCase{
                        "English",
                        career::GameLanguage::English,
                        {"Lap", "Position", "WRONG WAY", "PAUSED",
                         "Esc: resume      Return: leave the race", "FINISHED", "Brake", "Controls",
                         "Continue", "Race again"},
                        {"圈", "名次", "逆行！", "已暂停", "完成！", "刹车", "操作说明", "继续"},
                        " km/h",
                        "Gear 1"}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

// The game's font must draw every text of the race screen in both languages.
TEST_F(RaceHudTest, TheFontHasAGlyphForEveryCharacterOfTheTextsInBothLanguages) {
    if (engine::Font::FindFontFile().empty()) {
        GTEST_SKIP() << "no CJK font installed";
    }
    engine::Font& font = engine::Font::LoadDefault();
    for (const career::GameTexts::Entry& entry : career::GameTexts::Table()) {
        EXPECT_FALSE(entry.english.empty()) << entry.chinese;
        EXPECT_NE(entry.english, entry.chinese);
        for (const std::string_view text : {entry.chinese, entry.english}) {
            for (const char32_t c : engine::DecodeUtf8(std::string(text))) {
                EXPECT_TRUE(c == U' ' || c == U'\n' || font.HasGlyph(c))
                    << text << " lacks U+" << std::hex << static_cast<uint32_t>(c);
            }
        }
    }
    // And every label the HUD shows, the countdown's digits among them.
    Load(TrackInfo::Track::Monza);
    RunFrames(5 * kFramesPerGameSecond);
    for (const std::string& text : HudTexts()) {
        for (const char32_t c : engine::DecodeUtf8(text)) {
            EXPECT_TRUE(c == U' ' || c == U'\n' || font.HasGlyph(c))
                << text << " lacks U+" << std::hex << static_cast<uint32_t>(c);
        }
    }
}

TEST_F(RaceHudTest, TheLapAndThePositionHaveCaptionsAndTheDesertCountsGates) {
    for (const auto& [track, lapCaption] : {std::pair{TrackInfo::Track::Monza, "圈"},
                                            std::pair{TrackInfo::Track::Desert, "检查点"}}) {
        SCOPED_TRACE(lapCaption);
        Load(track);
        // Each caption sits with its display, so it shows and hides with it.
        engine::Transform* lapPanel = ui->lapDisplay->transform().parent();
        bool captioned = false;
        for (auto* text : lapPanel->gameObject().GetComponentsInChildren<engine::TextMesh>(true)) {
            captioned = captioned || text->text() == lapCaption;
        }
        EXPECT_TRUE(captioned);
        bool placeCaptioned = false;
        for (auto* text :
             ui->placeDisplay->gameObject().GetComponentsInChildren<engine::TextMesh>(true)) {
            placeCaptioned = placeCaptioned || text->text() == "名次";
        }
        EXPECT_TRUE(placeCaptioned);
    }
}

TEST_F(RaceHudTest, TheMinimapDrawsTheCourseOnceAndMovesTheCarsDots) {
    Load(TrackInfo::Track::Test);
    auto* map = Hud()->GetComponentInChildren<hud::Minimap>();
    ASSERT_NE(map, nullptr);
    RunFrames(1);
    ASSERT_TRUE(map->built());
    const race::TrackController* track = race::TrackController::instance;
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(map->course().size(), track->buoys.size());
    // The course fills the map's square, no more.
    float widest = 0.0f;
    for (const glm::vec2 p : map->course()) {
        EXPECT_LE(std::max(std::abs(p.x), std::abs(p.y)), 0.5f * map->size + 1e-4f);
        widest = std::max({widest, std::abs(p.x), std::abs(p.y)});
    }
    EXPECT_GT(widest, 0.4f * map->size);
    // A dot per car, at its place on the map, the player's in front.
    engine::Transform* dot = map->transform().Find("PlayerDot");
    ASSERT_NE(dot, nullptr);
    ASSERT_TRUE(RunUntil([&] { return control->raceStarted; }, 6 * kFramesPerGameSecond));
    vehicle::Car& player = *control->cars[0];
    player.transform().SetPosition(track->buoys[track->buoys.size() / 2]->position() +
                                   glm::vec3(0.0f, 1.0f, 0.0f));
    RunFrames(1);
    const glm::vec2 expected = map->MapPoint(player.transform().position());
    EXPECT_NEAR(dot->localPosition().x, expected.x, 0.02f);
    EXPECT_NEAR(dot->localPosition().y, expected.y, 0.02f);
    int dots = 0;
    for (engine::Transform* child : map->transform().children()) {
        dots += child->gameObject().name().find("Dot") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(dots, static_cast<int>(control->cars.size()));
}

// On a desktop the touch squares stay out of the picture until the mouse or a finger uses
// them; on a phone they show from the start.
TEST_F(RaceHudTest, TouchControlFacesShowOnADesktopOnlyOnceTouched) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        engine::Application::SetPlatform(phone ? engine::RuntimePlatform::Android
                                               : engine::RuntimePlatform::Linux);
        Load(TrackInfo::Track::Test);
        auto* reveal = Hud()->GetComponent<hud::TouchControlsReveal>();
        ASSERT_NE(reveal, nullptr);
        ASSERT_GE(reveal->faces.size(), 7u);  // two pedals, handbrake, two gears, slider, knob
        auto facesShown = [&] {
            int shown = 0;
            for (const auto& face : reveal->faces) {
                shown += face->activeInHierarchy() ? 1 : 0;
            }
            return shown;
        };
        RunFrames(2);
        EXPECT_EQ(facesShown(), phone ? static_cast<int>(reveal->faces.size()) : 0);
        // Keys do not bring them; a touch does.
        script->TapKey(engine.framesRun() + 1, engine::KeyCode::UpArrow);
        RunFrames(3);
        EXPECT_EQ(facesShown(), phone ? static_cast<int>(reveal->faces.size()) : 0);
        script->Tap(engine.framesRun() + 1, {640.0f, 360.0f});
        RunFrames(3);
        EXPECT_EQ(facesShown(), static_cast<int>(reveal->faces.size()));
    }
}

// The Desert's arrow rides low over the player's car: in the chase view all of it lies on
// the screen and under the clock.
TEST_F(RaceHudTest, TheDesertArrowStaysOnScreenUnderTheClock) {
    Load(TrackInfo::Track::Desert);
    ASSERT_TRUE(RunUntil([&] { return control->raceStarted; }, 6 * kFramesPerGameSecond));
    RunFrames(kFramesPerGameSecond);
    auto arrows = engine::GameObject::FindObjectsOfType<race::DesertArrow>();
    ASSERT_EQ(arrows.size(), 1u);
    auto* renderer = arrows[0]->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Bounds box = renderer->bounds();
    const glm::vec3 lo = box.min();
    const glm::vec3 hi = box.max();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                          (corner & 4) ? hi.z : lo.z);
        const glm::vec3 view = camera->WorldToViewportPoint(p);
        EXPECT_GT(view.z, 0.0f);
        EXPECT_GT(view.x, 0.0f);
        EXPECT_LT(view.x, 1.0f);
        // The clock's line is the top tenth of the screen.
        EXPECT_LT(view.y, 0.88f) << corner;
    }
}

}  // namespace
}  // namespace app
