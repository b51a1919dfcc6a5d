/*
 * Breaks text into lines by measuring each candidate in the label itself. Lines splits at line
 * breaks, WrapLine fills each piece word by word, and CutWord takes over for a word that is too
 * wide alone. All three add to one shared list, and the label's own text is put back at the end.
 */
#include "menus/TextWrap.h"

#include "engine/render/TextMesh.h"

namespace menus {

namespace {

// Measuring overwrites the label's text, which is why Lines saves and restores it.
float WidthOf(engine::TextMesh& label, const std::string& line) {
    label.SetText(line);
    const engine::TextMesh::Layout layout = label.LayOut();
    return layout.max.x - layout.min.x;
}

// Length of the UTF-8 character that starts with this byte.
size_t CharLength(unsigned char lead) {
    // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so three bytes. A byte that
    // fits no pattern counts as one, so the scan keeps moving.
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    return (lead >> 3) == 0x1E ? 4 : 1;
}

// A word too wide for a line, cut between characters into lines that fit.
void CutWord(engine::TextMesh& label, const std::string& word, float width,
             std::vector<std::string>& lines, std::string& current) {
    for (size_t at = 0; at < word.size();) {
        const size_t length = CharLength(static_cast<unsigned char>(word[at]));
        const std::string next = current + word.substr(at, length);
        // A line takes at least one character even when that character is wider than the limit, so
        // no empty line is pushed.
        if (!current.empty() && WidthOf(label, next) > width) {
            lines.push_back(current);
            current = word.substr(at, length);
        } else {
            current = next;
        }
        at += length;
    }
}

void WrapLine(engine::TextMesh& label, const std::string& line, float width,
              std::vector<std::string>& lines) {
    std::string current;
    size_t at = 0;
    // The <= lets an empty line make one pass and end as a single empty entry.
    while (at <= line.size()) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos) {
            end = line.size();
        }
        const std::string word = line.substr(at, end - at);
        at = end + 1;
        // Leading, trailing and repeated blanks give empty words, which are dropped.
        if (word.empty()) {
            continue;
        }
        const std::string joined = current.empty() ? word : current + " " + word;
        if (WidthOf(label, joined) <= width) {
            current = joined;
            continue;
        }
        if (!current.empty()) {
            lines.push_back(current);
            current.clear();
        }
        if (WidthOf(label, word) <= width) {
            current = word;
        } else {
            // The last piece stays in current, so the following words can still join it.
            CutWord(label, word, width, lines, current);
        }
    }
    lines.push_back(current);
}

}  // namespace

std::vector<std::string> TextWrap::Lines(engine::TextMesh& label, const std::string& text,
                                         float width) {
    const std::string kept = label.text();
    std::vector<std::string> lines;
    size_t at = 0;
    while (true) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        WrapLine(label, line, width, lines);
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
    }
    label.SetText(kept);
    return lines;
}

}  // namespace menus
