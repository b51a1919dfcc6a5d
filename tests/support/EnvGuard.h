/*
 * Remembers a variable's value, or that it was unset, when built and puts that state back when
 * destroyed.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Restores one environment variable on scope exit.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            saved_ = value;
        }
    }
    ~EnvGuard() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard.
    const char* name_;
    std::optional<std::string> saved_;
};
