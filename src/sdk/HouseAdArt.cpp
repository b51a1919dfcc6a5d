/*
 * Supplies the title, text and picture of a house ad from one table of season looks. Each public
 * method wraps its season number into the table first, so any int is accepted. Paint works from
 * back to front, since later shapes cover earlier ones; y grows upwards and rectangles are given
 * by centre and half size.
 */
#include "sdk/HouseAdArt.h"

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Canvas.h"

namespace sdk {
namespace {

// The remainder keeps the sign of a negative number in C++, so the count is added and the
// remainder taken again: -1 gives 4, 7 gives 2.
int Wrap(int season) {
    return ((season % HouseAdArt::kSeasons) + HouseAdArt::kSeasons) % HouseAdArt::kSeasons;
}

struct SeasonLook {
    const char* title;
    const char* cars;
    engine::Color sky;
    engine::Color body;
};

// Rows are in season order, starting at 0. Raising kSeasons without adding a row would leave null
// text pointers, from which Title and Lines cannot build a string.
const std::array<SeasonLook, HouseAdArt::kSeasons> kLooks{{
    {"第一赛季 · 新手杯", "三辆灵巧小车，十个赛段等你挑战", engine::Color::Rgb(86, 156, 214),
     engine::Color::Rgb(230, 72, 60)},
    {"第二赛季 · 街道杯", "更快的街车，更窄的弯道", engine::Color::Rgb(240, 160, 80),
     engine::Color::Rgb(40, 110, 220)},
    {"第三赛季 · 肌肉杯", "大排量肌肉车，直道上一决高下", engine::Color::Rgb(200, 90, 120),
     engine::Color::Rgb(250, 200, 40)},
    {"第四赛季 · 耐力杯", "耐力赛与淘汰赛，考验每一圈", engine::Color::Rgb(90, 180, 140),
     engine::Color::Rgb(245, 245, 245)},
    {"第五赛季 · 冠军杯", "原型赛车登场，只有金杯才算数", engine::Color::Rgb(70, 70, 140),
     engine::Color::Rgb(255, 120, 20)},
}};

}  // namespace

std::string HouseAdArt::Title(int season) {
    return kLooks[static_cast<size_t>(Wrap(season))].title;
}

std::string HouseAdArt::Lines(int season, AdFormat format) {
    std::string text = kLooks[static_cast<size_t>(Wrap(season))].cars;
    text += "\n";
    text += format == AdFormat::RewardedVideo ? "看完视频即可领取奖励" : "赢得金杯，解锁下一个赛季";
    return text;
}

engine::Image HouseAdArt::Paint(int season) {
    const SeasonLook& look = kLooks[static_cast<size_t>(Wrap(season))];
    const float w = kPictureWidth;
    const float h = kPictureHeight;
    engine::Canvas canvas(kPictureWidth, kPictureHeight, look.sky);
    // Evening haze towards the horizon.
    for (int band = 0; band < 6; ++band) {
        // Bands are 0.09 h apart and 0.045 h in half height, so they meet without overlapping.
        // Opacity falls from 0.30 at the horizon to 0.05 at the top.
        const float y = h * (0.45f + 0.09f * static_cast<float>(band));
        canvas.FillRect({w / 2, y}, {w / 2, h * 0.045f}, 0.0f,
                        engine::Color(1.0f, 1.0f, 1.0f, 0.05f * static_cast<float>(6 - band)));
    }
    // Grass, then the road running to the horizon with its dashes.
    canvas.FillRect({w / 2, h * 0.2f}, {w / 2, h * 0.2f}, 0.0f, engine::Color::Rgb(70, 130, 60));
    // The tip at 0.42 h lies just above the grass, which ends at 0.4 h; the dashes are spaced
    // along the same height.
    canvas.FillTriangle({w * 0.05f, 0.0f}, {w * 0.95f, 0.0f}, {w * 0.5f, h * 0.42f},
                        engine::Color::Rgb(88, 88, 92));
    for (int dash = 0; dash < 4; ++dash) {
        // t runs 0, 0.25, 0.5, 0.75, and the dash's half width shrinks from 8 to 3.5 with
        // distance. The 10 added to y keeps the nearest dash, 8 in half height, inside the
        // picture.
        const float t = static_cast<float>(dash) / 4.0f;
        const float y = h * 0.42f * t;
        const float half = 2.0f + 6.0f * (1.0f - t);
        canvas.FillRect({w * 0.5f, y + 10.0f}, {half, 6.0f * (1.0f - t) + 2.0f}, 1.0f,
                        engine::Color::White());
    }
    // The car, from behind and a little above: body, cabin glass, wing, tyres, lights.
    const glm::vec2 car{w * 0.5f, h * 0.2f};
    // The shadow goes first and the tyres before the body. The tyres reach 114 from the centre and
    // the body 110, so only a thin edge shows at the sides and the rest below.
    canvas.FillRect(car + glm::vec2(0.0f, -34.0f), {118.0f, 10.0f}, 8.0f,
                    engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
    canvas.FillRect(car + glm::vec2(-92.0f, -16.0f), {22.0f, 24.0f}, 6.0f, engine::Color::Black());
    canvas.FillRect(car + glm::vec2(92.0f, -16.0f), {22.0f, 24.0f}, 6.0f, engine::Color::Black());
    canvas.FillRect(car, {110.0f, 30.0f}, 18.0f, look.body);
    canvas.FillRect(car + glm::vec2(0.0f, 38.0f), {70.0f, 22.0f}, 14.0f, look.body);
    // Smaller than the cabin painted before it, so a rim of the body colour frames the glass.
    canvas.FillRect(car + glm::vec2(0.0f, 40.0f), {58.0f, 14.0f}, 8.0f,
                    engine::Color(0.15f, 0.2f, 0.3f, 0.9f));
    canvas.FillRect(car + glm::vec2(0.0f, 66.0f), {96.0f, 5.0f}, 2.0f, engine::Color::Black());
    canvas.FillRect(car + glm::vec2(-70.0f, 6.0f), {16.0f, 6.0f}, 3.0f, engine::Color::Red());
    canvas.FillRect(car + glm::vec2(70.0f, 6.0f), {16.0f, 6.0f}, 3.0f, engine::Color::Red());
    // Bronze, silver and gold cups over the horizon.
    const std::array<engine::Color, 3> cups{engine::Color::Rgb(205, 127, 50),
                                            engine::Color::Rgb(200, 200, 210),
                                            engine::Color::Rgb(255, 200, 40)};
    for (size_t i = 0; i < cups.size(); ++i) {
        // The middle cup is at 0.78 w; at 640 wide the centres are 455.2, 499.2 and 543.2. Bowls
        // of radius 16 spaced 44 apart leave gaps of 12.
        const glm::vec2 at{w * 0.78f + 44.0f * static_cast<float>(i) - 44.0f, h * 0.8f};
        canvas.FillCircle(at + glm::vec2(0.0f, 8.0f), 16.0f, cups[i]);
        // The stem starts inside the bowl and ends inside the foot, so the three shapes read as
        // one cup.
        canvas.FillRect(at + glm::vec2(0.0f, -12.0f), {4.0f, 8.0f}, 1.0f, cups[i]);
        canvas.FillRect(at + glm::vec2(0.0f, -21.0f), {12.0f, 3.0f}, 1.0f, cups[i]);
    }
    return canvas.image();
}

}  // namespace sdk
