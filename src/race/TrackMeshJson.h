#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace race {

// The mesh asset's JSON read in one pass without making its big number lists JSON values
// (16 bytes a number, 4 MB for a track): the "vertices" and "indices" of each entry of the
// "meshes" list go straight into the numbers a TrackMesh keeps, and the document holds an
// empty list in their place. Everything else is read into the document as usual.
//
// A list's values are checked as they come, as JsonNumbers checks them one by one: a vertex
// value must be a number within a float's range, an index a whole number that can be a vertex
// index. The first value that fails is kept and named when the mesh is read; whether an index
// is beyond the vertices waits for them, which may come after it.
class TrackMeshJson {
public:
    struct Vertices {
        size_t values = 0;  // as many as the list held
        std::vector<glm::vec3> triples;
        std::optional<size_t> failedAt;
        std::string failure;  // what JsonNumbers::Float would say of it
    };
    struct Indices {
        size_t values = 0;
        std::vector<uint32_t> numbers;  // 0 where a value failed
        // The first value that is no index whatever the vertices: not a number, negative, beyond
        // 32 bits or not whole, with the number if it was one.
        std::optional<size_t> failedAt;
        bool failedNumber = false;
        double failedValue = 0.0;
    };
    struct Lists {
        std::optional<Vertices> vertices;
        std::optional<Indices> indices;
    };

    // Null if the text is not JSON.
    static std::optional<TrackMeshJson> Parse(std::string_view text);

    nlohmann::json document;
    // By the entry's place in "meshes" when that is a list (empty otherwise); an entry's list
    // is set when it was read here and its place in the document is an empty list.
    std::vector<Lists> lists;
};

}  // namespace race
