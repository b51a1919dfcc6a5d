#pragma once

#include "career/PlayerStats.h"
#include "setup/CarInfo.h"
#include "setup/CarModel.h"
#include "setup/TrackInfo.h"

namespace setup {

// Puts a finished race into the player's statistics: the race's track, direction and car
// model are mapped onto the statistics' fixed slots. Tracks without a slot of their own
// (Desert, Test) count as Monza; every car model without one counts as Blaze.
class RaceStatistics {
public:
    static career::PlayerStats::TrackSlot TrackSlot(TrackInfo::Track track, bool isReverse);
    static career::PlayerStats::CarSlot CarSlot(CarModel model);

    static void AddTrackCompletion(TrackInfo::Track track, bool isReverse);
    static void AddCarCompletion(CarModel model, int skin);
    // What the race controller records when the player finishes, in this order: the player's
    // car and skin, the track, the race's top displayed speed; then the record is written
    // (the profile's save that follows flushes it).
    static void RecordPlayerFinish(const CarInfo& playerCar, const TrackInfo& track, int maxSpeed);
};

}  // namespace setup
