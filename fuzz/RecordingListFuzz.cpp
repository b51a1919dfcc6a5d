// The list of shipped recordings: per track variant and car type, the resource paths of the
// recordings to load. Whatever the list names, only text inside the assets folder loads: the
// scratch assets folder holds one recording, and a file beside the folder must never load.
#include <fstream>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Resources.h"
#include "opponents/RecordingManager.h"

namespace {

constexpr const char* kInside = "inside the assets";
constexpr const char* kOutside = "outside the assets";

const fuzz::ScratchFolder& Folder() {
    static const fuzz::ScratchFolder folder;
    static const bool filled = [] {
        const std::filesystem::path recordings = folder.path() / "assets" / "Recordings";
        std::filesystem::create_directories(recordings / "MonzaNor");
        std::ofstream(recordings / "MonzaNor" / "Vice1.txt") << kInside;
        std::ofstream(folder.path() / "outside.txt") << kOutside;
        return true;
    }();
    static_cast<void>(filled);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Resources::SetAssetsDir(Folder().path() / "assets");
    opponents::RecordingManager manager;
    const bool read = manager.LoadList(fuzz::Text(data, size));
    for (const opponents::TrackRecordings* variant :
         {&manager.monzaNormalRecordings, &manager.monzaRevRecordings,
          &manager.canyonNormalRecordings, &manager.canyonRevRecordings,
          &manager.countryNormalRecordings, &manager.countryRevRecordings}) {
        for (const std::vector<opponents::TextAsset>* assets :
             {&variant->bullet, &variant->blaze, &variant->r18, &variant->sunstorm,
              &variant->tsunami, &variant->vice}) {
            fuzz::Expect(read || assets->empty(), "a malformed list loads nothing");
            for (const opponents::TextAsset& asset : *assets) {
                fuzz::Expect(asset.text == kInside, "only assets load");
            }
        }
    }
    return 0;
}
