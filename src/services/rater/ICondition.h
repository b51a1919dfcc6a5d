#pragma once

#include <string>

namespace rater {

// One condition on a game value that must hold before the rater may show.
class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool IsSatisfied() const = 0;
    // "game [Operator] target = result"; a missing value prints "null".
    virtual std::string GetDebugString() const = 0;
};

}  // namespace rater
