#pragma once

#include <memory>
#include <string>

namespace engine {

// A shared library opened while the program runs, for what only some runs need: a headless
// race never maps the window and sound libraries and what they pull in.
class SharedLibrary {
public:
    // Opens the library by its soname or path with every symbol bound at once; null, with the
    // loader's reason, when it cannot be opened.
    static std::unique_ptr<SharedLibrary> Open(const std::string& name, std::string* problem);

    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    const std::string& name() const { return name_; }
    // The address of an exported function or variable; null if the library has none.
    void* Symbol(const char* symbol) const;

private:
    SharedLibrary(std::string name, void* handle) : name_(std::move(name)), handle_(handle) {}

    std::string name_;
    void* handle_;
};

}  // namespace engine
