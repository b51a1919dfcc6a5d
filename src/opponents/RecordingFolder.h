#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/CarModel.h"
#include "setup/TrackInfo.h"

namespace opponents {

// Where the saved race recordings live: the data folder + "/Races/" + the track folder
// ("MonzaNor", "CanyonRev", TrackInfo::GetRecordingsFolderName). In it, per car type, the
// counter file "<Type>.txt" holds the decimal number of the last recording saved, and the
// recordings are "<Type><n>.txt" with n from 1 ("Vice3.txt"); the type's name is its
// CarModel name.
//
// Only names of exactly that form count as a type's recordings, so a temporary file left by
// a crash during a write, or another type whose name holds this one's, is never taken for one.
// A counter that is not a plain decimal number from 0 to kMaxNumber reads as missing.
class RecordingFolder {
public:
    static constexpr const char* kRacesFolderName = "Races";
    static constexpr int kMaxNumber = 1000000;

    static std::filesystem::path For(const setup::TrackInfo& track);
    // The folder of the race to run (Global::raceData); empty before one is chosen.
    static std::filesystem::path ForCurrentTrack();

    static std::string CounterFileName(setup::CarModel type);
    static std::string RecordingFileName(setup::CarModel type, int number);
    // n of "<Type><n>.txt" (n from 1, no leading zeros); 0 for any other name.
    static int NumberOf(std::string_view fileName, setup::CarModel type);
    // The numbers of the type's recordings in folder, rising.
    static std::vector<int> Numbers(const std::filesystem::path& folder, setup::CarModel type);

    static std::optional<int> ReadCounter(const std::filesystem::path& folder,
                                          setup::CarModel type);
    static bool WriteCounter(const std::filesystem::path& folder, setup::CarModel type, int number);
};

}  // namespace opponents
