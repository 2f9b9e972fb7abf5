#pragma once

#include <memory>

namespace vandrel {

template <auto release>
struct Releaser {
    template <class T>
    void operator()(T* handle) const {
        release(handle);
    }
};

// A C library's object, given back through the library's own function.
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

} // namespace vandrel
