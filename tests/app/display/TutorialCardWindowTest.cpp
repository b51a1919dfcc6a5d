// The tutorial race's first help card in a real window, as the player sees it, and the mouse
// click (the desktop's one finger) that closes it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "ScreenCapture.h"
#include "TestDisplay.h"
#include "app/LaunchOptions.h"
#include "app/WindowRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "hud/HelpController.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "setup/Global.h"

namespace {

using engine::Color;

using screen_capture::PushMouseButton;
using screen_capture::ScreenCapture;

float Brightest(Color c) {
    return std::max({c.r, c.g, c.b});
}
bool IsOrange(Color c) {
    return c.r > 0.8f && c.g > 0.4f && c.g < 0.8f && c.b < 0.35f;
}
bool IsWhite(Color c) {
    return std::min({c.r, c.g, c.b}) > 0.8f;
}
bool IsDark(Color c) {
    return Brightest(c) < 0.2f;
}
bool IsPedalColoured(Color c) {
    const bool red = c.r > 0.6f && c.g < 0.35f && c.b < 0.35f;
    const bool green = c.g > 0.5f && c.r < 0.4f && c.b < 0.5f;
    return red || green;
}

TEST(TutorialCardWindowTest, ThePedalsCardReadsOverTheDimmedRaceAndAClickClosesIt) {
    if (!test_display::Usable()) {
        GTEST_SKIP() << "no display (run under xvfb-run)";
    }
    char pattern[] = "/tmp/cs-tutorial-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() { std::filesystem::remove_all(dir); }
    } cleanup{dir};
    engine::AppPaths::SetDataDir(dir);

    // A first launch's tutorial race, as the menus start it, alone on Monza.
    app::LaunchOptions options;
    options.track = setup::TrackInfo::Track::Monza;
    options.training = true;
    options.opponents = 0;
    setup::Global::isTrialRace = true;
    app::WindowRun::Settings settings;
    settings.audio = false;
    app::WindowRun run(options, settings);
    ASSERT_TRUE(run.Open()) << run.problem();

    // Frames of 1/30 s, unpaced: the game clock sees what a paced run would.
    const double frame = 1.0 / 30.0;
    const auto help = [] {
        return hud::UIControl::instance != nullptr ? hud::UIControl::instance->helpController.get()
                                                   : nullptr;
    };
    for (int i = 0; i < 600 && !(help() != nullptr && help()->CardShowing()); ++i) {
        ASSERT_TRUE(run.Frame(frame));
    }
    ASSERT_TRUE(help() != nullptr && help()->helpPedalsObj->activeSelf());
    for (int i = 0; i < 15; ++i) {
        run.Frame(frame);
    }
    run.render().RequestCapture();
    run.Frame(frame);
    const engine::Image shot = run.render().lastCapture();
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);
    engine::WritePng(shot, (dir / "pedals-card.png").string());
    const ScreenCapture screen{shot};

    // The card in the middle: its orange edge, its orange title, white text beside a picture
    // of the red and green pedals, a dark panel under the text.
    EXPECT_GT(screen.Share(240, 330, 262, 360, IsOrange), 0.1);
    EXPECT_GT(screen.Share(1018, 330, 1040, 360, IsOrange), 0.1);
    EXPECT_GT(screen.Share(540, 140, 740, 185, IsOrange), 0.08);
    EXPECT_GT(screen.Share(630, 235, 960, 345, IsWhite), 0.04);
    EXPECT_GT(screen.Share(300, 250, 570, 430, IsPedalColoured), 0.1);
    EXPECT_GT(screen.Share(280, 460, 600, 500, IsDark), 0.95);
    EXPECT_GT(screen.Share(440, 525, 840, 555, IsWhite), 0.03) << "the prompt to continue";
    // Around it the race is dimmed: the sky is still blue but dark.
    const Color sky = screen.At(640, 30);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_LT(Brightest(sky), 0.5f);

    // A click anywhere is a tap: the card goes and the race runs on.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 200, 650);
    run.Frame(frame);
    PushMouseButton(SDL_MOUSEBUTTONUP, 200, 650);
    run.Frame(frame);
    EXPECT_FALSE(help()->CardShowing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), race::GameController::kTimeScale);
}

}  // namespace
