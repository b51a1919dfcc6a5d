/*
 * Paints the help cards' pictures and the HUD button faces in code, each through a painter
 * function handed to Canvas::Painted. Small helpers draw the shared parts (pedal plate, arrowhead,
 * reset arrow, car) and the public methods place them. Coordinates are canvas units with y growing
 * upwards, and angles run counter-clockwise from the right. Shapes are painted back to front, so
 * the order of calls decides what covers what.
 */
#include "hud/HelpPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"

namespace hud {

namespace {

using engine::Canvas;
using engine::Color;
using glm::vec2;

constexpr Color kBrake{0.90f, 0.22f, 0.20f};
constexpr Color kThrottle{0.25f, 0.80f, 0.35f};
constexpr Color kFinger{1.00f, 0.86f, 0.72f, 0.92f};
constexpr Color kScreen{0.15f, 0.18f, 0.24f};
constexpr Color kEdge{0.80f, 0.82f, 0.86f};

Color Dim(Color c) {
    // Alpha is fixed at 0.9 whatever the input's was; the brake's red of 0.90 becomes 0.405.
    return Color(c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, 0.9f);
}

// A pedal plate with grooves across it; a lit one glows and has a finger on it.
void PedalPlate(Canvas& canvas, vec2 center, vec2 half, Color color, bool lit) {
    // Sizes follow the shorter side, so wide and tall plates get matching corners: the brake's
    // half size of 85 x 58 gives a radius of 14.5.
    const float radius = 0.25f * std::min(half.x, half.y);
    if (lit) {
        // The outline grows by 8 on each side and its radius by the same 8, which keeps its
        // corners concentric with the plate's.
        canvas.StrokeRect(center, half + vec2(8.0f), radius + 8.0f, 6.0f,
                          Color::White().WithAlpha(0.8f));
    }
    canvas.FillRect(center, half, radius, lit ? color : Dim(color));
    const Color groove = Color::Black().WithAlpha(0.3f);
    for (int i = -2; i <= 2; ++i) {
        // Five grooves, evenly spaced about the center; the outer ones lie at 0.6 of the half
        // height, 34.8 units out on the brake.
        const float y = center.y + static_cast<float>(i) * half.y * 0.3f;
        canvas.Line({center.x - half.x * 0.65f, y}, {center.x + half.x * 0.65f, y},
                    std::max(2.0f, half.y * 0.06f), groove);
    }
    if (lit) {
        const float r = 0.45f * std::min(half.x, half.y);
        canvas.FillCircle(center, r, kFinger);
        canvas.StrokeArc(center, r, 3.0f, 0.0f, 360.0f, Color::White());
    }
}

// An arrowhead at `tip` pointing along `direction` (unit).
void ArrowHead(Canvas& canvas, vec2 tip, vec2 direction, float size, Color color) {
    // The direction turned a quarter counter-clockwise. A direction that is not of unit length
    // would stretch the head both ways.
    const vec2 side(-direction.y, direction.x);
    const vec2 back = tip - direction * size;
    canvas.FillTriangle(tip, back + side * (0.6f * size), back - side * (0.6f * size), color);
}

// A circular arrow running counter-clockwise from the top round to the right, its head at the
// right pointing up.
void ResetArrow(Canvas& canvas, vec2 center, float radius, float width, Color color) {
    // The arc covers 265 degrees and leaves the upper right quarter open for the head.
    canvas.StrokeArc(center, radius, width, 90.0f, 355.0f, color);
    // The head's base lies 0.8 x width below the center's height and must reach past the arc's end
    // at 355 degrees. With radius 125 and width 18 the base is at -14.4 and the arc ends at -10.9,
    // so they overlap; a width under about 0.11 of the radius would leave a gap.
    ArrowHead(canvas, center + vec2(radius, 1.6f * width), vec2(0.0f, 1.0f), 2.4f * width, color);
}

// A car seen from above: body, windscreen and rear window.
void PaintCar(Canvas& canvas, vec2 center, vec2 half, Color color) {
    canvas.FillRect(center, half, 0.4f * half.x, color);
    const Color glass{0.12f, 0.16f, 0.22f};
    // The larger window sits above the middle, so the car's nose points up the picture.
    canvas.FillRect(center + vec2(0.0f, 0.3f * half.y), vec2(0.75f * half.x, 0.18f * half.y),
                    0.1f * half.x, glass);
    canvas.FillRect(center - vec2(0.0f, 0.5f * half.y), vec2(0.7f * half.x, 0.12f * half.y),
                    0.1f * half.x, glass);
}

vec2 Middle() {
    return {0.5f * HelpPictures::kWidth, 0.5f * HelpPictures::kHeight};
}

}  // namespace

std::shared_ptr<engine::Texture> HelpPictures::Panel(int panelWidth, int panelHeight) {
    return Canvas::Painted(
        panelWidth, panelHeight, "HelpPanel", [panelWidth, panelHeight](Canvas& canvas) {
            const vec2 center(0.5f * static_cast<float>(panelWidth),
                              0.5f * static_cast<float>(panelHeight));
            // Keeps 4 units free all round, so both panel sides must be well over 8.
            const vec2 half = center - vec2(4.0f);
            canvas.FillRect(center, half, 28.0f, Color(0.06f, 0.08f, 0.12f));
            // Inset by 3 with the radius cut from 28 to 25, so the border follows the fill's
            // corners.
            canvas.StrokeRect(center, half - vec2(3.0f), 25.0f, 5.0f, HelpPictures::kAccent);
        });
}

std::shared_ptr<engine::Texture> HelpPictures::Pedals(Pedal lit) {
    return Canvas::Painted(
        kWidth, kHeight, lit == Pedal::Brake ? "HelpPedalsBrake" : "HelpPedalsThrottle",
        [lit](Canvas& canvas) {
            // Both plates keep their places whichever is lit, so swapping the two pictures changes
            // just the highlight.
            PedalPlate(canvas, {140.0f, 140.0f}, {85.0f, 58.0f}, kBrake, lit == Pedal::Brake);
            PedalPlate(canvas, {320.0f, 165.0f}, {52.0f, 105.0f}, kThrottle,
                       lit == Pedal::Throttle);
        });
}

std::shared_ptr<engine::Texture> HelpPictures::PedalsOnScreen() {
    return Canvas::Painted(kWidth, kHeight, "HelpPedalsOnScreen", [](Canvas& canvas) {
        const vec2 mid = Middle();
        // The screen is centered from the canvas size, but what is drawn on it below uses fixed
        // coordinates; a new canvas size would shift one against the other.
        canvas.FillRect(mid, {205.0f, 150.0f}, 26.0f, kScreen);
        canvas.StrokeRect(mid, {205.0f, 150.0f}, 26.0f, 6.0f, kEdge);
        // The road ahead and the player's car.
        canvas.FillTriangle({150.0f, 20.0f}, {290.0f, 20.0f}, {220.0f, 300.0f},
                            Color(0.35f, 0.36f, 0.38f));
        // The road narrows upwards: at the car's front, y 186, it is still 28.5 to each side,
        // wider than the car's 20.
        PaintCar(canvas, {220.0f, 150.0f}, {20.0f, 36.0f}, HelpPictures::kAccent);
        // The slider bottom left.
        canvas.FillRect({95.0f, 70.0f}, {62.0f, 9.0f}, 9.0f, Color(0.7f, 0.72f, 0.75f, 0.8f));
        canvas.FillCircle({95.0f, 70.0f}, 18.0f, Color::White());
        // Both pedals bottom right, the finger on the throttle.
        canvas.FillRect({300.0f, 70.0f}, {30.0f, 24.0f}, 7.0f, kBrake);
        canvas.FillRect({365.0f, 82.0f}, {24.0f, 38.0f}, 7.0f, kThrottle);
        canvas.FillCircle({365.0f, 82.0f}, 17.0f, kFinger);
        canvas.StrokeArc({365.0f, 82.0f}, 17.0f, 3.0f, 0.0f, 360.0f, Color::White());
    });
}

std::shared_ptr<engine::Texture> HelpPictures::Device() {
    return Canvas::Painted(kWidth, kHeight, "HelpDevice", [](Canvas& canvas) {
        const vec2 mid = Middle();
        canvas.FillRect(mid, {200.0f, 110.0f}, 32.0f, Color(0.10f, 0.10f, 0.13f));
        canvas.StrokeRect(mid, {200.0f, 110.0f}, 32.0f, 5.0f, kEdge);
        canvas.FillRect(mid, {155.0f, 88.0f}, 8.0f, Color(0.25f, 0.50f, 0.80f));
        // The road's base lies on the display's lower edge, since both use 88 below the middle;
        // change them together.
        canvas.FillTriangle({mid.x - 70.0f, mid.y - 88.0f}, {mid.x + 70.0f, mid.y - 88.0f},
                            {mid.x, mid.y + 60.0f}, Color(0.35f, 0.36f, 0.38f));
        PaintCar(canvas, {mid.x, mid.y - 40.0f}, {16.0f, 28.0f}, HelpPictures::kAccent);
        // Both dots lie in the frame beside the display, which ends 155 from the middle while the
        // body ends at 200.
        canvas.FillCircle({mid.x + 180.0f, mid.y}, 9.0f, kEdge);
        canvas.FillCircle({mid.x - 180.0f, mid.y}, 5.0f, kEdge);
    });
}

std::shared_ptr<engine::Texture> HelpPictures::TiltArrows() {
    return Canvas::Painted(kWidth, kHeight, "HelpTiltArrows", [](Canvas& canvas) {
        const vec2 center = Middle();
        const float radius = 160.0f;
        // The two arcs mirror each other about the top (90 degrees) with a 10 degree gap between
        // them.
        canvas.StrokeArc(center, radius, 12.0f, 95.0f, 135.0f, HelpPictures::kAccent);
        canvas.StrokeArc(center, radius, 12.0f, 45.0f, 85.0f, HelpPictures::kAccent);
        const auto at = [&](float degrees) {
            const float a = glm::radians(degrees);
            return center + radius * vec2(std::cos(a), std::sin(a));
        };
        // The tangent of the circle at that angle: sense 1 follows it counter-clockwise, -1
        // clockwise.
        const auto along = [](float degrees, float sense) {
            const float a = glm::radians(degrees);
            return sense * vec2(-std::sin(a), std::cos(a));
        };
        // The tip lies 7 degrees past the arc's end. A head of 30 on radius 160 reaches back about
        // 11 degrees, so its base covers the end at 135; the other head mirrors this at 38.
        ArrowHead(canvas, at(142.0f), along(142.0f, 1.0f), 30.0f, HelpPictures::kAccent);
        ArrowHead(canvas, at(38.0f), along(38.0f, -1.0f), 30.0f, HelpPictures::kAccent);
    });
}

std::shared_ptr<engine::Texture> HelpPictures::Slider() {
    return Canvas::Painted(kWidth, kHeight, "HelpSlider", [](Canvas& canvas) {
        const vec2 mid = Middle();
        canvas.FillRect(mid, {150.0f, 16.0f}, 16.0f, Color(0.7f, 0.72f, 0.75f, 0.85f));
        // Knob, finger and ring share the offset of 40 right of the middle and must move together.
        canvas.FillCircle(mid + vec2(40.0f, 0.0f), 42.0f, Color::White());
        canvas.FillCircle(mid + vec2(40.0f, 0.0f), 28.0f, kFinger);
        canvas.StrokeArc(mid + vec2(40.0f, 0.0f), 28.0f, 3.0f, 0.0f, 360.0f, kEdge);
        // The tip is 20 from the picture's edge and the base 40 further in, at x 60.
        ArrowHead(canvas, {20.0f, mid.y}, {-1.0f, 0.0f}, 40.0f, HelpPictures::kAccent);
        ArrowHead(canvas, {kWidth - 20.0f, mid.y}, {1.0f, 0.0f}, 40.0f, HelpPictures::kAccent);
    });
}

std::shared_ptr<engine::Texture> HelpPictures::ResetPicture() {
    return Canvas::Painted(kWidth, kHeight, "HelpResetPicture", [](Canvas& canvas) {
        const vec2 mid = Middle();
        canvas.FillRect(mid, {70.0f, 165.0f}, 0.0f, Color(0.35f, 0.36f, 0.38f));
        // The lane marks use fixed heights, while the road and car follow the canvas middle.
        canvas.Line({mid.x, 10.0f}, {mid.x, 60.0f}, 6.0f, Color::White());
        canvas.Line({mid.x, 270.0f}, {mid.x, 320.0f}, 6.0f, Color::White());
        PaintCar(canvas, mid, {34.0f, 62.0f}, HelpPictures::kAccent);
        // Painted last, because the ring is wider than the road and crosses it.
        ResetArrow(canvas, mid, 125.0f, 18.0f, Color::White());
    });
}

std::shared_ptr<engine::Texture> HelpPictures::ResetIcon() {
    return Canvas::Painted(kIcon, kIcon, "ResetIcon", [](Canvas& canvas) {
        const vec2 mid(0.5f * kIcon);
        canvas.FillRect(mid, vec2(58.0f), 18.0f, Color(0.1f, 0.1f, 0.12f, 0.6f));
        canvas.StrokeRect(mid, vec2(58.0f), 18.0f, 5.0f, Color::White());
        // The head's outer corner reaches 30 + 0.6 x 24 = 44.4 from the middle, inside the frame's
        // 58.
        ResetArrow(canvas, mid, 30.0f, 10.0f, Color::White());
    });
}

std::shared_ptr<engine::Texture> HelpPictures::RoundButton() {
    return Canvas::Painted(kIcon, kIcon, "RoundButton", [](Canvas& canvas) {
        // One value serves for both axes because the icon is square.
        const vec2 mid(0.5f * kIcon);
        canvas.FillCircle(mid, 58.0f, Color(0.1f, 0.1f, 0.12f, 0.6f));
        canvas.StrokeArc(mid, 56.0f, 5.0f, 0.0f, 360.0f, Color::White());
    });
}

}  // namespace hud
