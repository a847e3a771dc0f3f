// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace hk {

// The buffers of a data set's rows: grown a row at a time to megabytes, replaced
// at every re-read, each element set by the reading right after it grows.
//  - Growth leaves the new elements unset: filling them first is work done twice.
//  - A buffer of a megabyte or more is mapped apart from malloc's heap. From
//    malloc, a freed one stays in the heap (glibc raises its threshold for mapping
//    blocks of their own after the first is freed), so the process would keep its
//    size once for every reading it has seen grow; mapped, it goes back to the
//    system when freed.
//  - A mapped buffer grows and shrinks by remapping its pages, never by copying
//    them: a copy is a second pass over every row read, and the pages of the old
//    copy and the new one are both touched.
template <typename T> class GrowingBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    GrowingBuffer() = default;
    GrowingBuffer(const GrowingBuffer& other) {
        reserve(other.size_);
        if (other.size_ > 0)
            std::memcpy(data_, other.data_, other.size_ * sizeof(T));
        size_ = other.size_;
    }
    GrowingBuffer(GrowingBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)), mapped_(std::exchange(other.mapped_, false)) {}
    GrowingBuffer& operator=(GrowingBuffer other) noexcept {
        swap(other);
        return *this;
    }
    ~GrowingBuffer() { release(); }

    void swap(GrowingBuffer& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        std::swap(mapped_, other.mapped_);
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }

    // Keeps the room.
    void clear() { size_ = 0; }
    // Elements past the old size are left unset.
    void resize(std::size_t size) {
        if (size > capacity_)
            setCapacity(std::max(size, 2 * capacity_ + kFirstCapacity));
        size_ = size;
    }
    void reserve(std::size_t capacity) {
        if (capacity > capacity_)
            setCapacity(capacity);
    }
    void push_back(const T& value) {
        if (size_ == capacity_)
            setCapacity(2 * capacity_ + kFirstCapacity);
        data_[size_++] = value;
    }
    // Gives back the room beyond capacity (and never any element).
    void shrinkTo(std::size_t capacity) {
        capacity = std::max(capacity, size_);
        if (capacity < capacity_)
            setCapacity(capacity);
    }

private:
#ifdef __SANITIZE_ADDRESS__ // the sanitizer watches only what malloc hands out
    static constexpr std::size_t kMappedFromBytes = ~std::size_t(0);
#else
    static constexpr std::size_t kMappedFromBytes = std::size_t(1) << 20;
#endif
    static constexpr std::size_t kFirstCapacity = 16;

    static std::size_t pageRounded(std::size_t bytes) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        return (bytes + page - 1) / page * page;
    }
    std::size_t mappedBytes() const {
        return pageRounded(capacity_ * sizeof(T));
    }

    void setCapacity(std::size_t capacity) {
        if (capacity > ~std::size_t(0) / sizeof(T) / 2)
            throw std::bad_alloc();
        const std::size_t bytes = capacity * sizeof(T);
        if (bytes >= kMappedFromBytes) {
            const std::size_t length = pageRounded(bytes);
            void* place =
                mapped_ ? mremap(data_, mappedBytes(), length, MREMAP_MAYMOVE)
                        : mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (place == MAP_FAILED)
                throw std::bad_alloc();
            if (!mapped_) {
                if (size_ > 0)
                    std::memcpy(place, data_, size_ * sizeof(T));
                std::free(data_);
            }
            data_ = static_cast<T*>(place);
            capacity_ = length / sizeof(T); // the page's rest is room too
            mapped_ = true;
            return;
        }
        if (mapped_) {
            if (bytes == 0)
                return release();
            // Below the mapping's size: shrink it in place, never copy.
            if (mremap(data_, mappedBytes(), pageRounded(bytes), 0) == MAP_FAILED)
                throw std::bad_alloc();
            capacity_ = pageRounded(bytes) / sizeof(T);
            return;
        }
        void* place = std::realloc(data_, std::max<std::size_t>(bytes, 1));
        if (!place)
            throw std::bad_alloc();
        data_ = static_cast<T*>(place);
        capacity_ = capacity;
    }

    void release() noexcept {
        if (mapped_)
            munmap(data_, mappedBytes());
        else
            std::free(data_);
        data_ = nullptr;
        size_ = capacity_ = 0;
        mapped_ = false;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};

} // namespace hk
