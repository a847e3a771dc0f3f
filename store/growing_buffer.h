// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <sys/mman.h>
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

#ifndef __SANITIZE_ADDRESS__ // the sanitizer watches only what malloc hands out
    // A buffer of a data set's rows takes megabytes and is replaced at every re-read.
    // From malloc, a freed one stays in the heap (glibc raises its threshold for
    // mapping blocks of their own after the first is freed), so the process keeps
    // its size once for every reading it has seen grow; mapped here, it goes back to
    // the system when freed.
    static constexpr std::size_t kMappedFromBytes = std::size_t(1) << 20;

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T); // the vector keeps count within max_size()
        if (bytes < kMappedFromBytes)
            return std::allocator<T>::allocate(count);
        void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(mapped);
    }
    void deallocate(T* place, std::size_t count) noexcept {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kMappedFromBytes)
            std::allocator<T>::deallocate(place, count);
        else
            munmap(place, bytes);
    }
#endif
};

template <typename T> using GrowingBuffer = std::vector<T, UnsetOnGrowth<T>>;

} // namespace hk
