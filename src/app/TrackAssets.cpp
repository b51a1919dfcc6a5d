/*
 * Keeps one lazily filled slot per track and answers both queries from it. Both go through Loaded,
 * which tries the load once under a mutex and stores either the shared asset or the reason it
 * failed. A failure is remembered like a success, so later calls report it again without reading
 * the files.
 */
#include "app/TrackAssets.h"

#include <array>
#include <mutex>

#include "opponents/DesertExtraPoints.h"

namespace app {

namespace {

struct Slot {
    bool tried = false;
    std::shared_ptr<const race::TrackAsset> asset;
    std::string problem;
};

std::mutex mutex;
std::array<Slot, 5> slots;

// The track's slot, loaded on first use; null for a track beyond the list.
const Slot* Loaded(setup::TrackInfo::Track track) {
    const auto index = static_cast<size_t>(track);
    // A negative value turns into a huge index in the cast and is caught here too.
    if (index >= slots.size()) {
        return nullptr;
    }
    std::lock_guard lock(mutex);
    Slot& slot = slots[index];
    if (!slot.tried) {
        slot.tried = true;
        if (auto loaded = race::TrackAsset::Load(track, &slot.problem)) {
            slot.asset = std::make_shared<const race::TrackAsset>(std::move(*loaded));
        }
    }
    // Usable after the lock is released: once tried is set the slot is not written again.
    return &slot;
}

}  // namespace

std::shared_ptr<const race::TrackAsset> TrackAssets::Get(setup::TrackInfo::Track track) {
    const Slot* slot = Loaded(track);
    return slot != nullptr ? slot->asset : nullptr;
}

std::string TrackAssets::Problem(setup::TrackInfo::Track track, int param) {
    const std::string prefix = "the data of the " +
                               std::string(setup::TrackInfo::TrackName(track)) +
                               " track is missing or damaged: ";
    const Slot* slot = Loaded(track);
    if (slot == nullptr) {
        return prefix + "no such track";
    }
    if (!slot->asset) {
        return prefix + slot->problem;
    }
    // The AI drives the Desert's fixed courses through their extra points.
    std::string problem;
    if (track == setup::TrackInfo::Track::Desert) {
        opponents::DesertExtraPoints::Load(param, &problem);
    }
    return problem.empty() ? "" : prefix + problem;
}

}  // namespace app
