/*
 * Draws each control face on a fresh canvas and returns it as a named texture. The square buttons
 * begin with the shared tile and get their sign on top, while the slider's track and the knob draw
 * their own backing. Shapes are drawn from back to front, so the order of the calls is part of the
 * picture. Nothing is cached; each call paints anew.
 */
#include "hud/ControlIcons.h"

#include "engine/render/Canvas.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace hud {

namespace {

using engine::Canvas;
using engine::Color;
using glm::vec2;

constexpr Color kTile{0.06f, 0.07f, 0.10f, 0.55f};
constexpr Color kEdge{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kBrake{0.92f, 0.24f, 0.20f};
constexpr Color kThrottle{0.28f, 0.82f, 0.36f};
constexpr Color kSign{1.0f, 1.0f, 1.0f, 0.95f};

// Both the centre of a square face (64 of 128) and its half size, so kMid - 4 means 4 pixels in
// from the border.
constexpr float kMid = 0.5f * ControlIcons::kSize;

void Tile(Canvas& canvas) {
    canvas.FillRect(vec2(kMid), vec2(kMid - 4.0f), 16.0f, kTile);
    canvas.StrokeRect(vec2(kMid), vec2(kMid - 6.0f), 14.0f, 4.0f, kEdge);
}

// A pedal plate with grooves across it.
void Pedal(Canvas& canvas, vec2 half, Color color) {
    // The corner radius follows the half width: 12 for the brake's 40, 7.8 for the throttle's 26.
    canvas.FillRect(vec2(kMid), half, 0.3f * half.x, color);
    const Color groove = Color::Black().WithAlpha(0.35f);
    for (int i = -2; i <= 2; ++i) {
        // Five grooves around the centre. For the brake's half height of 28 they lie 8.96 apart,
        // the outermost 17.92 from the middle, well inside the plate.
        const float y = kMid + static_cast<float>(i) * half.y * 0.32f;
        canvas.Line({kMid - half.x * 0.6f, y}, {kMid + half.x * 0.6f, y}, 4.0f, groove);
    }
}

// A thick chevron pointing up (sense 1) or down (-1), with a bar under or over it.
void GearArrow(Canvas& canvas, float sense) {
    // For sense 1 the tip is at y 98, the arms fall back to 68 and the shaft ends at 30; sense -1
    // mirrors this about 64.
    const vec2 tip(kMid, kMid + sense * 34.0f);
    canvas.Line(tip, {kMid - 30.0f, kMid + sense * 4.0f}, 12.0f, kSign);
    canvas.Line(tip, {kMid + 30.0f, kMid + sense * 4.0f}, 12.0f, kSign);
    canvas.Line({kMid, tip.y}, {kMid, kMid - sense * 34.0f}, 12.0f, kSign);
}

}  // namespace

std::shared_ptr<engine::Texture> ControlIcons::Paint(Face face) {
    switch (face) {
        case Face::Brake: {
            Canvas canvas(kSize, kSize);
            Tile(canvas);
            Pedal(canvas, {40.0f, 28.0f}, kBrake);
            return canvas.ToTexture("BrakeFace");
        }
        case Face::Throttle: {
            Canvas canvas(kSize, kSize);
            Tile(canvas);
            Pedal(canvas, {26.0f, 44.0f}, kThrottle);
            return canvas.ToTexture("ThrottleFace");
        }
        case Face::Handbrake: {
            // A lever raised from its pivot over a ratchet arc.
            Canvas canvas(kSize, kSize);
            Tile(canvas);
            const vec2 pivot(kMid - 26.0f, kMid - 28.0f);
            canvas.StrokeArc(pivot, 44.0f, 6.0f, 15.0f, 75.0f, kSign.WithAlpha(0.6f));
            // From the pivot at (38, 36) to the grip at (88, 94) the lever rises at about 49
            // degrees, within the arc's 15 to 75.
            canvas.Line(pivot, {kMid + 24.0f, kMid + 30.0f}, 14.0f, kSign);
            canvas.FillCircle({kMid + 24.0f, kMid + 30.0f}, 12.0f, kBrake);
            canvas.FillCircle(pivot, 10.0f, kSign);
            return canvas.ToTexture("HandbrakeFace");
        }
        case Face::GearUp:
        case Face::GearDown: {
            Canvas canvas(kSize, kSize);
            Tile(canvas);
            GearArrow(canvas, face == Face::GearUp ? 1.0f : -1.0f);
            return canvas.ToTexture(face == Face::GearUp ? "GearUpFace" : "GearDownFace");
        }
        case Face::SliderTrack: {
            // 128 x 32 pixels, so the middle is (64, 16) and 0.125 * kSize is the half height.
            Canvas canvas(kSize, kSize / 4);
            const vec2 mid(kMid, 0.125f * kSize);
            canvas.FillRect(mid, {kMid - 2.0f, 0.125f * kSize - 2.0f}, 14.0f, kTile);
            canvas.StrokeRect(mid, {kMid - 4.0f, 0.125f * kSize - 4.0f}, 12.0f, 3.0f, kEdge);
            canvas.FillTriangle({6.0f, mid.y}, {22.0f, mid.y + 10.0f}, {22.0f, mid.y - 10.0f},
                                kSign);
            // The left arrow mirrored: its tip at 122 and base at 106 answer 6 and 22.
            canvas.FillTriangle({kSize - 6.0f, mid.y}, {kSize - 22.0f, mid.y + 10.0f},
                                {kSize - 22.0f, mid.y - 10.0f}, kSign);
            return canvas.ToTexture("SliderTrackFace");
        }
        case Face::Knob: {
            // A steering wheel: rim, hub and three spokes.
            Canvas canvas(kSize, kSize);
            canvas.FillCircle(vec2(kMid), kMid - 4.0f, kTile);
            canvas.StrokeArc(vec2(kMid), kMid - 16.0f, 12.0f, 0.0f, 360.0f, kSign);
            canvas.FillCircle(vec2(kMid), 14.0f, kSign);
            // The spokes end 44 to 46 pixels out, just short of the rim's radius of 48.
            canvas.Line(vec2(kMid), {kMid - 44.0f, kMid + 6.0f}, 9.0f, kSign);
            canvas.Line(vec2(kMid), {kMid + 44.0f, kMid + 6.0f}, 9.0f, kSign);
            canvas.Line(vec2(kMid), {kMid, kMid - 46.0f}, 9.0f, kSign);
            return canvas.ToTexture("KnobFace");
        }
    }
    // Reached only by a value outside the enum, as each case returns.
    return nullptr;
}

}  // namespace hud
