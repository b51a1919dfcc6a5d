#pragma once

#include <stdexcept>
#include <string>

namespace networking {

// Thrown on use of an object after it was closed; what() names the object.
class ObjectDisposedError : public std::logic_error {
public:
    explicit ObjectDisposedError(std::string objectName)
        : std::logic_error("Cannot access a disposed object. Object name: '" + objectName + "'."),
          objectName_(std::move(objectName)) {}

    const std::string& objectName() const { return objectName_; }

private:
    std::string objectName_;
};

}  // namespace networking
