/*
 * Hands out the text of a shipped recording for a car type. GetRandomForCar looks up the array of
 * the type and lets GetRandomNotUsed draw from it. One queue of recent names serves all car types,
 * so a draw for one type can push out a name remembered for another.
 */
#include "opponents/TrackRecordings.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "engine/core/Random.h"

namespace opponents {

std::vector<TextAsset>* TrackRecordings::ArrayFor(setup::CarModel model) {
    switch (model) {
        case setup::CarModel::Bullet:
            return &bullet;
        case setup::CarModel::Tsunami:
            return &tsunami;
        case setup::CarModel::Blaze:
            return &blaze;
        case setup::CarModel::R18:
            return &r18;
        case setup::CarModel::Sunstorm:
            return &sunstorm;
        case setup::CarModel::Vice:
            return &vice;
        default:
            return nullptr;
    }
}

std::string TrackRecordings::GetRandomForCar(setup::CarModel model) {
    const std::vector<TextAsset>* recordings = ArrayFor(model);
    const TextAsset* chosen = recordings != nullptr ? GetRandomNotUsed(*recordings) : nullptr;
    return chosen != nullptr ? chosen->text : std::string();
}

const TextAsset* TrackRecordings::GetRandomNotUsed(const std::vector<TextAsset>& recordings) {
    if (recordings.empty()) {
        return nullptr;
    }
    // Different names, not elements: with a name listed twice, counting elements could wait
    // forever for a name that is not there.
    std::set<std::string_view> names;
    for (const TextAsset& asset : recordings) {
        names.insert(asset.name);
    }
    // The loop below ends because a queue shorter than the set of different names leaves at least
    // one name that is not recent. With names A, B, C and a queue of A, B it draws until C comes;
    // with A, B, C queued, 3 < 3 fails and the first draw stands.
    const auto recent = [this](const std::string& name) {
        return std::find(lastUsedNames.begin(), lastUsedNames.end(), name) != lastUsedNames.end();
    };
    const TextAsset* drawn = nullptr;
    do {
        drawn = &recordings[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(recordings.size())))];
    } while (recent(drawn->name) && lastUsedNames.size() < names.size());
    lastUsedNames.push_back(drawn->name);
    if (lastUsedNames.size() > kRecentNames) {
        lastUsedNames.pop_front();
    }
    // Points into the caller's array, so it holds only while that array is unchanged.
    return drawn;
}

}  // namespace opponents
