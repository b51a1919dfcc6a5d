/*
 * Turns JSON text into a document plus separate number lists, through callbacks from nlohmann's
 * SAX parser. Parse runs the Reader, whose stack holds the containers being built; outside a
 * number list, each value goes through Place into the innermost of them. Once a list of vertices
 * or indices opens, list_ reroutes the callbacks to Read until the matching end_array, and the
 * stack stays as it was. A value that fails a check is recorded and reading goes on, while a
 * syntax error ends it.
 */
#include "race/TrackMeshJson.h"

#include <cmath>
#include <limits>
#include <utility>

namespace race {

namespace {

using nlohmann::json;

// Builds the document as nlohmann's own reader does, except for the lists of "vertices" and
// "indices" directly in an entry of the top-level "meshes" list, whose values it checks and
// keeps as numbers.
class Reader final : public nlohmann::json_sax<json> {
public:
    explicit Reader(TrackMeshJson& out) : out_(out) {}

    bool null() override { return Scalar(nullptr, std::nullopt); }
    bool boolean(bool value) override { return Scalar(value, std::nullopt); }
    bool number_integer(number_integer_t value) override {
        // 4294967295 still passes and -1 does not. The narrowing cast runs only for a value that
        // passes; the number itself is kept as a double either way.
        const bool index = value >= 0 && value <= static_cast<number_integer_t>(kMax32);
        return Scalar(value, Number{static_cast<double>(value), index,
                                    index ? static_cast<uint32_t>(value) : 0u});
    }
    bool number_unsigned(number_unsigned_t value) override {
        const bool index = value <= kMax32;
        return Scalar(value, Number{static_cast<double>(value), index,
                                    index ? static_cast<uint32_t>(value) : 0u});
    }
    bool number_float(number_float_t value, const string_t&) override {
        // 3.0 passes as index 3, while 2.5 fails the trunc test. The range test also guards the
        // cast below, which is undefined for a value that uint32_t cannot hold.
        const bool index =
            value >= 0.0 && value <= static_cast<double>(kMax32) && std::trunc(value) == value;
        return Scalar(value, Number{value, index, index ? static_cast<uint32_t>(value) : 0u});
    }
    bool string(string_t& value) override { return Scalar(std::move(value), std::nullopt); }
    bool binary(binary_t& value) override {
        return Scalar(json::binary(std::move(value)), std::nullopt);
    }

    bool start_object(std::size_t) override {
        if (list_ != List::None) {
            return Nested();
        }
        // Tested before the push, when only the root and the meshes list are open.
        const bool entry = stack_.size() == 2 && stack_[1] == meshes_;
        stack_.push_back(Place(json::object()));
        if (entry) {
            entry_ = meshes_->size() - 1;
            // Entries that are not objects never get here, so resize fills their places: with a
            // number at 0 and an object at 1, lists grows straight to 2. Such entries at the end
            // add nothing, so lists can be shorter than "meshes".
            out_.lists.resize(entry_ + 1);
        }
        return true;
    }
    bool key(string_t& name) override {
        // Keys of an object nested in a number list are dropped, so element_ still points at the
        // list's own place when end_array needs it.
        if (list_ == List::None) {
            element_ = &(*stack_.back())[name];
            key_ = std::move(name);
        }
        return true;
    }
    bool end_object() override {
        if (list_ != List::None) {
            --depth_;
            return true;
        }
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        if (list_ != List::None) {
            return Nested();
        }
        const bool inObject = !stack_.empty() && stack_.back()->is_object();
        // Three open containers are the root, the meshes list and the entry; a list of the same
        // name at another depth becomes ordinary JSON.
        if (inObject && stack_.size() == 3 && stack_[1] == meshes_ &&
            (key_ == "vertices" || key_ == "indices")) {
            TrackMeshJson::Lists& lists = out_.lists[entry_];
            if (key_ == "vertices") {
                list_ = List::Vertices;
                // Not emplace(): clang cannot default-construct a nested struct with member
                // initializers inside its enclosing class's own optional.
                lists.vertices = TrackMeshJson::Vertices{};
            } else {
                list_ = List::Indices;
                lists.indices = TrackMeshJson::Indices{};
            }
            depth_ = 0;
            // The list is not pushed, so its end_array must not pop.
            return true;
        }
        json* array = Place(json::array());
        stack_.push_back(array);
        // Counted after the push. A repeated "meshes" list overwrites the earlier one in the
        // document, so the lists read for that one go too.
        if (inObject && stack_.size() == 2 && key_ == "meshes") {
            meshes_ = array;
            out_.lists.clear();
        }
        return true;
    }
    bool end_array() override {
        if (list_ == List::None) {
            stack_.pop_back();
        } else if (depth_ > 0) {
            --depth_;
        } else {
            // The list's numbers as long as they are; the document keeps an empty list.
            TrackMeshJson::Lists& lists = out_.lists[entry_];
            if (list_ == List::Vertices) {
                lists.vertices->triples.shrink_to_fit();
            } else {
                lists.indices->numbers.shrink_to_fit();
            }
            *element_ = json::array();
            list_ = List::None;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    static constexpr uint64_t kMax32 = std::numeric_limits<uint32_t>::max();

    enum class List { None, Vertices, Indices };
    struct Number {
        double value;
        bool index;  // a whole number that fits a vertex index
        uint32_t asIndex;
    };

    // Returns where the value now lies. A push_back can move an array's elements, but an array
    // grows only while no child of it is open, so the pointers on stack_ hold.
    json* Place(json value) {
        if (stack_.empty()) {
            out_.document = std::move(value);
            return &out_.document;
        }
        if (stack_.back()->is_array()) {
            stack_.back()->push_back(std::move(value));
            return &stack_.back()->back();
        }
        *element_ = std::move(value);
        return element_;
    }

    template <class Value>
    bool Scalar(Value&& value, std::optional<Number> number) {
        if (list_ == List::None) {
            Place(json(std::forward<Value>(value)));
        } else if (depth_ == 0) {
            Read(number);
        }
        return true;
    }

    // A list or object inside a number list: one value that is not a number.
    bool Nested() {
        // Only the outermost container counts: [1, [2, 3], 4] is three values, the one at 1
        // failed.
        if (depth_++ == 0) {
            Read(std::nullopt);
        }
        return true;
    }

    void Read(const std::optional<Number>& number) {
        TrackMeshJson::Lists& lists = out_.lists[entry_];
        if (list_ == List::Vertices) {
            TrackMeshJson::Vertices& v = *lists.vertices;
            const size_t at = v.values++;
            // Seven values make three triples, the last with only x filled and the rest 0.
            if (at % 3 == 0) {
                v.triples.emplace_back(0.0f);
            }
            const char* failure = nullptr;
            if (!number) {
                failure = "a value is not a number";
            } else if (!std::isfinite(number->value) ||
                       std::fabs(number->value) > std::numeric_limits<float>::max()) {
                failure = "a number is beyond a float's range";
            }
            if (failure == nullptr) {
                v.triples.back()[static_cast<int>(at % 3)] = static_cast<float>(number->value);
            } else if (!v.failedAt) {
                v.failedAt = at;
                v.failure = failure;
            }
            return;
        }
        TrackMeshJson::Indices& i = *lists.indices;
        const size_t at = i.values++;
        const bool index = number && number->index;
        // The 0 keeps later numbers at their own places in the list.
        i.numbers.push_back(index ? number->asIndex : 0u);
        if (!index && !i.failedAt) {
            i.failedAt = at;
            i.failedNumber = number.has_value();
            i.failedValue = number ? number->value : 0.0;
        }
    }

    TrackMeshJson& out_;
    std::vector<json*> stack_;
    json* element_ = nullptr;  // where the value of the last key goes
    std::string key_;
    json* meshes_ = nullptr;
    size_t entry_ = 0;
    List list_ = List::None;
    int depth_ = 0;  // containers open inside the list being read
};

}  // namespace

std::optional<TrackMeshJson> TrackMeshJson::Parse(std::string_view text) {
    TrackMeshJson result;
    Reader reader(result);
    // The reader points into result, which therefore has to stay in place until parsing ends. Text
    // left over after the document also fails the parse.
    if (!json::sax_parse(text, &reader)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace race
