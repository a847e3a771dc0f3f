#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace hk {

// Leaves the elements a vector grows by unset: every reading sets each cell it
// adds, so filling them first is work done twice.
template <typename T> struct UnsetOnGrowth : std::allocator<T> {
    template <typename U> struct rebind { using other = UnsetOnGrowth<U>; };
    UnsetOnGrowth() = default;
    template <typename U> UnsetOnGrowth(const UnsetOnGrowth<U>&) noexcept {}
    template <typename U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <typename U, typename... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

template <typename T> using GrowingBuffer = std::vector<T, UnsetOnGrowth<T>>;

} // namespace hk
