/*
 * Counts races per track and per car and skin, keeps a top speed, and stores them as one record of
 * three fields joined by ";". Tracks are joined by ".", car rows by "," with "." inside each row,
 * and the speed comes last. The Add methods and SetNewMaxSpeed change memory only, so Save must
 * follow for a change to be kept.
 */
#include "career/PlayerStats.h"

#include <string>

#include "career/RecordLoadError.h"
#include "career/RecordText.h"
#include "career/SecurePrefs.h"

namespace career {

namespace {

// Fills `counts` from "a.b.c": entries beyond its size are dropped, missing ones are 0.
template <std::size_t N>
std::array<int, N> ReadCounts(std::string_view text) {
    std::array<int, N> counts{};
    const auto pieces = RecordText::Split(text, '.');
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Parsed before the size test, so a bad number fails the load even in an entry that would
        // be dropped. With N = 2, "4.5.6" gives 4 and 5; with N = 4 it gives 4, 5, 6, 0.
        const int count = RecordText::ParseInt(pieces[i]);
        if (i < N) {
            counts[i] = count;
        }
    }
    return counts;
}

template <std::size_t N>
std::string WriteCounts(const std::array<int, N>& counts) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) {
            text += '.';
        }
        text += std::to_string(counts[i]);
    }
    return text;
}

}  // namespace

void PlayerStats::Load() {
    try {
        const std::string record = RecordText::Read(prefsKey);
        const auto fields = RecordText::Split(record, ';');
        const auto tracks = ReadCounts<trackNum>(RecordText::Field(fields, 0));
        std::array<std::array<int, carColorNum>, carNum> cars{};
        const auto rows = RecordText::Split(RecordText::Field(fields, 1), ',');
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const auto counts = ReadCounts<carColorNum>(rows[row]);
            if (row < cars.size()) {
                cars[row] = counts;
            }
        }
        const int speed = RecordText::ParseInt(RecordText::Field(fields, 2));

        // Nothing is assigned until every field has been parsed.
        timesRacedOnTracks = tracks;
        timesRacedWithCars = cars;
        maxSpeed = speed;
    } catch (const RecordLoadError&) {
        // Unlike PlayerData::Reset this also saves, so a failed load replaces the stored record
        // with zeros.
        Reset();
    }
}

void PlayerStats::Save() {
    std::string record = WriteCounts(timesRacedOnTracks) + ";";
    for (std::size_t row = 0; row < timesRacedWithCars.size(); ++row) {
        if (row > 0) {
            record += ',';
        }
        record += WriteCounts(timesRacedWithCars[row]);
    }
    record += ";" + std::to_string(maxSpeed);
    SecurePrefs::SetString(prefsKey, record);
}

void PlayerStats::Reset() {
    timesRacedOnTracks.fill(0);
    for (auto& row : timesRacedWithCars) {
        row.fill(0);
    }
    maxSpeed = 0;
    Save();
}

void PlayerStats::AddTrackCompletion(TrackSlot slot) {
    // The slot is used as an index without a check, so it must lie within the array.
    ++timesRacedOnTracks[static_cast<std::size_t>(slot)];
}

void PlayerStats::AddCarCompletion(CarSlot slot, int skin) {
    const bool hasCounter = skin >= 0 && skin < carColorNum;
    // A skin without a counter, such as -1 or carColorNum, is counted under skin 0, so the car's
    // total stays right.
    ++timesRacedWithCars[static_cast<std::size_t>(slot)][hasCounter ? skin : 0];
}

void PlayerStats::SetNewMaxSpeed(int speed) {
    // Overwrites without comparing; the caller decides whether the speed is a new maximum.
    maxSpeed = speed;
}

}  // namespace career
