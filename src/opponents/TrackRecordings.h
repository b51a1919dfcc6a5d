#pragma once

#include <deque>
#include <string>
#include <vector>

#include "setup/CarModel.h"

namespace opponents {

// A text loaded by resource path, named as its file is without the extension ("Vice1").
struct TextAsset {
    std::string name;
    std::string text;
};

// The shipped recordings of one track variant, per car type (the six original racers), and
// the names of the last three handed out, so the same one does not come back at once.
//
// GetRandomNotUsed draws at random and draws again while the drawn name was handed out
// lately, as long as fewer names were handed out lately than the array holds different ones
// (with every one of them used lately, the draw stands). The accepted name joins the queue,
// which keeps the last kRecentNames.
class TrackRecordings {
public:
    static constexpr size_t kRecentNames = 3;

    std::vector<TextAsset> bullet;
    std::vector<TextAsset> blaze;
    std::vector<TextAsset> r18;
    std::vector<TextAsset> sunstorm;
    std::vector<TextAsset> tsunami;
    std::vector<TextAsset> vice;
    std::deque<std::string> lastUsedNames;

    // The text of a shipped recording of the type; empty for another type or none shipped.
    std::string GetRandomForCar(setup::CarModel model);
    // Null for an empty array.
    const TextAsset* GetRandomNotUsed(const std::vector<TextAsset>& recordings);
    // The array of a type; null for a type that has none.
    std::vector<TextAsset>* ArrayFor(setup::CarModel model);
};

}  // namespace opponents
