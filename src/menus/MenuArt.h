#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {
class Texture;
}

namespace menus {

// The pictures of the menus, drawn by the game itself (Canvas): card and button backgrounds,
// the screens' backdrops and the icons (padlock, new sign, cup, coin, arrows, gear, garage,
// loading emblem, check box). Each is drawn the first time it is asked for and kept for the
// process; the same request gives the same texture.
class MenuArt {
public:
    // A rounded panel shaded from bottom to top, with a thin lighter rim; size in pixels.
    static std::shared_ptr<engine::Texture> Panel(glm::ivec2 size, float radius,
                                                  engine::Color bottom, engine::Color top);
    // A full-screen backdrop: a vertical shade with soft diagonal speed streaks.
    static std::shared_ptr<engine::Texture> Backdrop(engine::Color bottom, engine::Color top,
                                                     int seed);
    // A season's backdrop (1..5), each in its own colours.
    static std::shared_ptr<engine::Texture> SeasonBackdrop(int seasonNum);
    static engine::Color SeasonColor(int seasonNum);

    static std::shared_ptr<engine::Texture> Padlock();
    // A red ribbon; its "NEW" is a label laid over it.
    static std::shared_ptr<engine::Texture> NewSign();
    // A cup in gold, silver or bronze (level 3, 2, 1).
    static std::shared_ptr<engine::Texture> Cup(int level);
    static std::shared_ptr<engine::Texture> Coin();
    // A five-pointed star in white (tinted by its material), for ratings.
    static std::shared_ptr<engine::Texture> Star();
    // An arrow head pointing right (mirror it for left).
    static std::shared_ptr<engine::Texture> Arrow();
    static std::shared_ptr<engine::Texture> BackArrow();
    static std::shared_ptr<engine::Texture> Gear();
    static std::shared_ptr<engine::Texture> Garage();
    // A spoked wheel the loader turns.
    static std::shared_ptr<engine::Texture> Emblem();
    static std::shared_ptr<engine::Texture> Checkbox(bool ticked);
    // A chequered flag on its pole.
    static std::shared_ptr<engine::Texture> Flag();
    static std::shared_ptr<engine::Texture> Dot();
    // A white stat bar with rounded ends (the stat shader cuts it).
    static std::shared_ptr<engine::Texture> Bar();
    // A square frame (the keyboard focus).
    static std::shared_ptr<engine::Texture> Frame();
    // A tilted phone and a swiping finger, the steering methods.
    static std::shared_ptr<engine::Texture> TiltPicture();
    static std::shared_ptr<engine::Texture> SwipePicture();

    // Forgets the pictures (tests).
    static void Reset();
};

}  // namespace menus
