#pragma once

// The display the window tests draw on: they run under a virtual X server and skip without
// one.
#include <stdlib.h>

namespace test_display {

// Whether DISPLAY names a display; if so, the windows the test opens draw with the software
// rasteriser unless the environment already asks for another.
inline bool Usable() {
    const char* display = getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return false;
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return true;
}

}  // namespace test_display
