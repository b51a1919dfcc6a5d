#include "vehicle/CarSkins.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/Image.h"
#include "engine/render/Noise.h"
#include "engine/render/Texture.h"
#include "vehicle/CarCatalogue.h"

namespace vehicle {

namespace {

using engine::Color;

// Pixel rectangles of the regions: x, y (from the bottom), width, height.
struct Box {
    int x, y, w, h;
};

Box BoxOf(CarSkins::Region region) {
    switch (region) {
        case CarSkins::Region::Livery:
            return {0, 64, 64, 64};
        case CarSkins::Region::Rim:
            return {0, 0, 32, 32};
        case CarSkins::Region::Tyre:
            return {32, 0, 32, 32};
        case CarSkins::Region::Glass:
            return {0, 32, 32, 16};
        case CarSkins::Region::HeadLight:
            return {32, 32, 16, 16};
        case CarSkins::Region::TailLight:
            return {48, 32, 16, 16};
        case CarSkins::Region::Grille:
            return {0, 48, 32, 16};
        case CarSkins::Region::Carbon:
            return {32, 48, 32, 16};
    }
    return {0, 64, 64, 64};
}

// Gloss in the alpha channel.
Color Glossy(Color c, float gloss) {
    return c.WithAlpha(gloss);
}

Color Livery(const CarModelData& data, int skin, float u, float v) {
    const Color base = data.paint[static_cast<size_t>(skin)];
    const Color accent = data.stripe[static_cast<size_t>(skin)];
    const float top = std::abs(u - 0.5f);  // 0 on the roof's middle line, 0.5 at the sills
    Color c = base;
    switch (skin % CarCatalogue::kSkinCount) {
        case 0:  // twin racing stripes over the car
            if (top > 0.025f && top < 0.085f) {
                c = accent;
            }
            break;
        case 1:  // two-tone: the upper body in the accent colour, a pinstripe between
            if (top < 0.2f) {
                c = accent;
            } else if (top < 0.225f) {
                c = Color::Rgb(240, 240, 236);
            }
            break;
        case 2: {  // a flash sweeping back along each side, a roundel on the doors
            const float side = top - 0.32f;
            const float flash = side + (v - 0.5f) * 0.18f;
            if (std::abs(flash) < 0.05f) {
                c = accent;
            }
            const float du = (top - 0.36f) * 2.0f;
            const float dv = v - 0.45f;
            const float r = std::sqrt(du * du + dv * dv);
            if (r < 0.09f) {
                c = r < 0.065f ? Color::Rgb(245, 245, 245) : accent;
            }
            break;
        }
        default: {  // a chequered band behind the nose and a stripe along the sills
            if (v > 0.66f && v < 0.76f) {
                const bool black = (static_cast<int>(u * 16.0f) + static_cast<int>(v * 40.0f)) % 2;
                c = black ? Color::Rgb(20, 20, 22) : Color::Rgb(245, 245, 245);
            } else if (top > 0.36f && top < 0.42f) {
                c = accent;
            }
            break;
        }
    }
    if (top > 0.44f) {
        c = c * 0.55f;  // the sills and the underside in shade
    }
    return Glossy(c, top > 0.44f ? 0.2f : 0.6f);
}

Color Part(CarSkins::Region region, float u, float v) {
    switch (region) {
        case CarSkins::Region::Glass: {
            // Dark tinted glass with a brighter sky band near the top.
            const Color c = Color::Lerp(Color::Rgb(18, 24, 32), Color::Rgb(70, 90, 110), v * v);
            return Glossy(c, 1.0f);
        }
        case CarSkins::Region::HeadLight: {
            const float r = std::hypot(u - 0.5f, v - 0.5f);
            return Glossy(r < 0.3f ? Color::Rgb(255, 252, 230) : Color::Rgb(190, 196, 204), 1.0f);
        }
        case CarSkins::Region::TailLight: {
            const float r = std::hypot(u - 0.5f, v - 0.5f);
            return Glossy(r < 0.32f ? Color::Rgb(255, 60, 40) : Color::Rgb(150, 20, 20), 0.9f);
        }
        case CarSkins::Region::Grille: {
            const bool slat = std::fmod(v * 6.0f, 1.0f) < 0.35f;
            return Glossy(slat ? Color::Rgb(60, 62, 66) : Color::Rgb(14, 14, 16), 0.2f);
        }
        case CarSkins::Region::Tyre: {
            // Rubber with a tread across the rolling direction and a lettered-looking wall.
            const bool groove = std::fmod(u * 12.0f, 1.0f) < 0.25f && v > 0.25f && v < 0.75f;
            const Color c = groove ? Color::Rgb(14, 14, 15) : Color::Rgb(34, 34, 36);
            return Glossy(c, 0.05f);
        }
        case CarSkins::Region::Rim: {
            // Seen face on: five spokes between the hub and the rim's lip, on the dark tyre.
            const float x = u - 0.5f;
            const float y = v - 0.5f;
            const float r = std::sqrt(x * x + y * y) * 2.0f;
            if (r > 0.96f) {
                return Glossy(Color::Rgb(30, 30, 32), 0.05f);
            }
            if (r > 0.8f) {
                return Glossy(Color::Rgb(200, 204, 210), 0.9f);
            }
            if (r < 0.18f) {
                return Glossy(Color::Rgb(150, 154, 160), 0.9f);
            }
            const float angle = std::atan2(y, x) * 5.0f / 6.2831853f;
            const float spoke = std::abs(angle - std::round(angle));
            return spoke < 0.11f ? Glossy(Color::Rgb(214, 218, 224), 0.9f)
                                 : Glossy(Color::Rgb(24, 24, 28), 0.1f);
        }
        case CarSkins::Region::Carbon: {
            const bool weave = (static_cast<int>(u * 16.0f) + static_cast<int>(v * 8.0f)) % 2;
            return Glossy(weave ? Color::Rgb(30, 30, 34) : Color::Rgb(46, 46, 52), 0.5f);
        }
        case CarSkins::Region::Livery:
            break;
    }
    return Glossy(Color::White(), 0.5f);
}

}  // namespace

std::shared_ptr<engine::Texture> CarSkins::Make(const CarModelData& data, int skin) {
    const int index =
        ((skin % CarCatalogue::kSkinCount) + CarCatalogue::kSkinCount) % CarCatalogue::kSkinCount;
    // Painted when first drawn: the cars of a race without a window are never painted.
    auto paint = [data, index] {
        engine::Image image(kWidth, kHeight);
        const Region regions[] = {Region::Livery,    Region::Glass,  Region::HeadLight,
                                  Region::TailLight, Region::Grille, Region::Tyre,
                                  Region::Rim,       Region::Carbon};
        for (Region region : regions) {
            const Box b = BoxOf(region);
            for (int y = 0; y < b.h; ++y) {
                for (int x = 0; x < b.w; ++x) {
                    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(b.w);
                    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(b.h);
                    const Color c =
                        region == Region::Livery ? Livery(data, index, u, v) : Part(region, u, v);
                    image.SetPixel(b.x + x, b.y + y, c);
                }
            }
        }
        return image;
    };
    return std::make_shared<engine::Texture>(
        kWidth, kHeight, std::move(paint),
        std::string(data.assetName) + "Skin" + std::to_string(index));
}

glm::vec2 CarSkins::UV(Region region, glm::vec2 uv) {
    const Box b = BoxOf(region);
    // Half a pixel in from the edges, so that filtering keeps to the region.
    const glm::vec2 inset(0.75f / static_cast<float>(b.w), 0.75f / static_cast<float>(b.h));
    const glm::vec2 inside = glm::mix(inset, glm::vec2(1.0f) - inset, glm::clamp(uv, 0.0f, 1.0f));
    return {(static_cast<float>(b.x) + inside.x * static_cast<float>(b.w)) / kWidth,
            (static_cast<float>(b.y) + inside.y * static_cast<float>(b.h)) / kHeight};
}

std::shared_ptr<engine::Texture> CarSkins::SoftShadow() {
    static const std::shared_ptr<engine::Texture> texture = [] {
        constexpr int kSize = 32;
        engine::Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // A rounded rectangle fading out towards its edges.
                const float u = std::abs((static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f);
                const float v = std::abs((static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f);
                const float d = std::pow(std::pow(u, 4.0f) + std::pow(v, 4.0f), 0.25f);
                const float a = std::clamp((1.0f - d) / 0.45f, 0.0f, 1.0f);
                image.SetPixel(x, y, Color::Black().WithAlpha(a * a));
            }
        }
        auto t = std::make_shared<engine::Texture>(std::move(image), "SoftShadow");
        t->wrapMode = engine::TextureWrapMode::Clamp;
        return t;
    }();
    return texture;
}

}  // namespace vehicle
