#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "opponents/TrackRecordings.h"
#include "setup/CarModel.h"

namespace opponents {

// The recordings shipped with the game, one TrackRecordings per track variant that has them
// (Monza, Canyon and Country, each normal and reversed). One instance, kept across scenes
// under the persistent anchor once Init has loaded it.
//
// Its template ("Recordings/RecordingManager") is built from the list
// "Recordings/RecordingManager" (assets/Recordings/RecordingManager.json): per variant field
// and per type field, the resource paths of the recordings, each a text asset in the
// recording file format. A path that does not load is left out, with a line in the log.
class RecordingManager : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Recordings/RecordingManager";
    static constexpr const char* kListPath = "Recordings/RecordingManager";
    static inline RecordingManager* instance = nullptr;

    TrackRecordings monzaNormalRecordings;
    TrackRecordings monzaRevRecordings;
    TrackRecordings canyonNormalRecordings;
    TrackRecordings canyonRevRecordings;
    TrackRecordings countryNormalRecordings;
    TrackRecordings countryRevRecordings;

    // Registers the template with the running engine.
    static void RegisterAsset();
    // Loads the template under the persistent anchor and keeps it as instance (once: a live
    // instance stays).
    static void Init();

    void OnDestroy() override;

    // The text of a shipped recording of the type on the race's track and direction; empty on
    // the other tracks, before a race is chosen, or for a type without recordings.
    std::string GetRandomForCurrentTrack(setup::CarModel model);
    // The variant's recordings by the folder name of its track and direction ("MonzaNor");
    // null for a variant without any.
    TrackRecordings* ForFolder(std::string_view folderName);
    // Fills the arrays from the list's JSON text; false (arrays left empty) when the list is
    // malformed.
    bool LoadList(std::string_view listJson);
};

}  // namespace opponents
