// A game mode's marker file.
#include "FuzzSupport.h"
#include "race/GameModeLayout.h"

// Parses the input and, if a layout results, computes each marker's rotation.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto layout = race::GameModeLayout::Parse(fuzz::Text(data, size));
    if (layout) {
        for (const race::GameModeMarker& marker : layout->markers) {
            // The value is dropped; only a crash would show.
            marker.pose.Rotation();
        }
    }
    return 0;
}
