#pragma once

#include <string>
#include <vector>

namespace engine {
class TextMesh;
}

namespace menus {

// Breaks a text into lines no wider than a width, as a label would draw them: greedy, at the
// blanks between words, each candidate line measured with the label's own layout. A word wider
// than the width on its own gets a line of its own (cut between characters when it is text
// without blanks, such as Chinese). The text's own line breaks stay; an empty line stays empty.
class TextWrap {
public:
    static std::vector<std::string> Lines(engine::TextMesh& label, const std::string& text,
                                          float width);
};

}  // namespace menus
