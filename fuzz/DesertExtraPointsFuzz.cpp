// A Desert course's extra route points.
#include <string>

#include "FuzzSupport.h"
#include "opponents/DesertExtraPoints.h"

// Parses the input as course text and aborts unless a refusal carries a one-line reason and an
// accepted course holds named points.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    const auto extras = opponents::DesertExtraPoints::Parse(fuzz::Text(data, size), &problem);
    if (!extras) {
        // The string starts out empty, so text found here was put there by Parse.
        fuzz::Expect(!problem.empty(), "a refusal says why");
        fuzz::Expect(problem.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    fuzz::Expect(!extras->points.empty(), "an accepted course has points");
    for (const opponents::DesertExtraPoint& point : extras->points) {
        fuzz::Expect(!point.name.empty(), "every point has a name");
    }
    return 0;
}
