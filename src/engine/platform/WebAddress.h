#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Tells whether text is a web address the game may fetch or hand to the system: an absolute
// http or https address with a host, at most kMaxLength bytes of printable ASCII (no blank,
// no control byte, no raw non-ASCII byte; those must come percent-encoded). The scheme is
// checked before anything is parsed, so "javascript:", "file:" and the like never reach
// libcurl's parser; the rest is parsed by libcurl's URL parser, the one the requests use.
class WebAddress {
public:
    static constexpr size_t kMaxLength = 2048;

    // Empty when the address is acceptable, else a short reason fit for a log line (the
    // address itself is left out: it may be long or hold control bytes).
    static std::string Problem(std::string_view address);
    static bool IsAcceptable(std::string_view address) { return Problem(address).empty(); }
};

}  // namespace engine
