/*
 * Translates a race's track, direction and car model into the fixed slots of PlayerStats and adds
 * the finish there. RecordPlayerFinish is the whole path: it counts the car, then the track,
 * offers the top speed and saves. The two slot functions are pure lookups that return a slot for
 * whatever value comes in, so the counting methods need no error path.
 */
#include "setup/RaceStatistics.h"

namespace setup {

using career::PlayerStats;

PlayerStats::TrackSlot RaceStatistics::TrackSlot(TrackInfo::Track track, bool isReverse) {
    switch (track) {
        case TrackInfo::Track::Canyon:
            return isReverse ? PlayerStats::TrackSlot::CanyonReversed
                             : PlayerStats::TrackSlot::Canyon;
        case TrackInfo::Track::Country:
            return isReverse ? PlayerStats::TrackSlot::CountryReversed
                             : PlayerStats::TrackSlot::Country;
        case TrackInfo::Track::Monza:
            return isReverse ? PlayerStats::TrackSlot::MonzaReversed
                             : PlayerStats::TrackSlot::Monza;
        case TrackInfo::Track::Desert:
        case TrackInfo::Track::Test:
            break;
    }
    // The direction is lost here: a reversed Desert race counts in the forward Monza slot. A value
    // outside the enum ends up here too.
    return PlayerStats::TrackSlot::Monza;
}

PlayerStats::CarSlot RaceStatistics::CarSlot(CarModel model) {
    switch (model) {
        case CarModel::Bullet:
            return PlayerStats::CarSlot::Bullet;
        case CarModel::R18:
            return PlayerStats::CarSlot::R18;
        case CarModel::Sunstorm:
            return PlayerStats::CarSlot::Sunstorm;
        case CarModel::Tsunami:
            return PlayerStats::CarSlot::Tsunami;
        case CarModel::Vice:
            return PlayerStats::CarSlot::Vice;
        default:
            return PlayerStats::CarSlot::Blaze;
    }
}

void RaceStatistics::AddTrackCompletion(TrackInfo::Track track, bool isReverse) {
    PlayerStats::AddTrackCompletion(TrackSlot(track, isReverse));
}

void RaceStatistics::AddCarCompletion(CarModel model, int skin) {
    PlayerStats::AddCarCompletion(CarSlot(model), skin);
}

void RaceStatistics::RecordPlayerFinish(const CarInfo& playerCar, const TrackInfo& track,
                                        int maxSpeed) {
    AddCarCompletion(playerCar.model, playerCar.skin);
    AddTrackCompletion(track.track, track.reversed);
    PlayerStats::SetNewMaxSpeed(maxSpeed);
    // Saving comes last so that the written record includes all three updates above.
    PlayerStats::Save();
}

}  // namespace setup
