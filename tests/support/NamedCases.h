#pragma once

#include <ostream>

// Table cases print as their names in test output. In the including file's anonymous
// namespace, next to its case structs, where GoogleTest looks for PrintTo.
namespace {

template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace
