/*
 * Ties a dlopen handle to one object: Open creates it after a successful load and the destructor
 * closes it, so addresses from Symbol must not be used after the object is gone.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& name, std::string* problem) {
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        if (problem != nullptr) {
            const char* reason = dlerror();
            *problem = reason != nullptr ? reason : name + ": cannot be opened";
        }
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(name, handle));
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* symbol) const {
    return dlsym(handle_, symbol);
}

}  // namespace engine
