#include "app/TrackAssets.h"

#include <array>
#include <mutex>

namespace app {

std::shared_ptr<const race::TrackAsset> TrackAssets::Get(setup::TrackInfo::Track track) {
    struct Slot {
        bool tried = false;
        std::shared_ptr<const race::TrackAsset> asset;
    };
    static std::mutex mutex;
    static std::array<Slot, 5> slots;

    const auto index = static_cast<size_t>(track);
    if (index >= slots.size()) {
        return nullptr;
    }
    std::lock_guard lock(mutex);
    Slot& slot = slots[index];
    if (!slot.tried) {
        slot.tried = true;
        if (auto loaded = race::TrackAsset::Load(track)) {
            slot.asset = std::make_shared<const race::TrackAsset>(std::move(*loaded));
        }
    }
    return slot.asset;
}

}  // namespace app
