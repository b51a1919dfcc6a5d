#pragma once

#include <string>

#include "engine/render/Image.h"
#include "sdk/AdNetwork.h"

namespace sdk {

// What a house ad says and shows: one of the career's five seasons, with its title, two lines
// about its cars and stages, and a picture painted by code (the season's colour, a road, a
// racing car and the three cups to win). Pure, so the SDK's thread can paint ahead.
class HouseAdArt {
public:
    static constexpr int kSeasons = 5;
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 360;

    // season 0..4; others wrap.
    static std::string Title(int season);
    static std::string Lines(int season, AdFormat format);
    static engine::Image Paint(int season);
};

}  // namespace sdk
