// The downloaded privacy policy text: split into paragraphs, nothing lost.
#include <string>

#include "FuzzSupport.h"
#include "services/info/PrivacyPolicy.h"

// Splits the input and joins the paragraphs again with the separator, which must give back the
// same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const auto paragraphs = info::PrivacyPolicy::ParseData(text);
    // Empty input counts too: one empty paragraph joins back to the empty text.
    fuzz::Expect(!paragraphs.empty(), "a text has a paragraph");
    std::string joined;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        fuzz::Expect(paragraphs[i].find("\r\n\r\n") == std::string::npos,
                     "a paragraph holds no paragraph break");
        // The separator goes only between paragraphs, so a single one is compared unchanged.
        joined += (i > 0 ? "\r\n\r\n" : "") + paragraphs[i];
    }
    fuzz::Expect(joined == text, "the paragraphs make up the text");
    return 0;
}
