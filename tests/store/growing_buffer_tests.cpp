// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/growing_buffer.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

std::uint64_t patternAt(std::size_t index) {
    return index * 0x9E3779B97F4A7C15ull;
}

// The first index whose element differs from the pattern; size when none does.
std::size_t firstWrong(const GrowingBuffer<std::uint64_t>& buffer) {
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (buffer[i] != patternAt(i))
            return i;
    }
    return buffer.size();
}

// Past a megabyte the room is mapped and remapped; below it, from malloc. Every
// move between the two keeps what was written.
TEST(GrowingBuffer, KeepsEveryElementWhileItGrowsAndShrinksAcrossTheMappedSize) {
    constexpr std::size_t kElements = 3 << 20; // 24 MB
    GrowingBuffer<std::uint64_t> buffer;
    for (std::size_t i = 0; i < kElements; ++i)
        buffer.push_back(patternAt(i));
    ASSERT_EQ(buffer.size(), kElements);
    EXPECT_EQ(firstWrong(buffer), kElements);

    buffer.shrinkTo(kElements);
    EXPECT_GE(buffer.capacity(), kElements);
    EXPECT_LT(buffer.capacity(), kElements + 4096);
    EXPECT_EQ(firstWrong(buffer), kElements);

    buffer.resize(1000);
    buffer.shrinkTo(0); // never below the size
    EXPECT_GE(buffer.capacity(), 1000u);
    EXPECT_LT(buffer.capacity(), std::size_t(1) << 17);
    EXPECT_EQ(firstWrong(buffer), 1000u);

    // Grown again from a mapping shrunk below a megabyte, by whole resizes as a
    // reading does.
    for (std::size_t i = 1000; i < kElements; i += 7) {
        buffer.resize(i + 7);
        for (std::size_t j = i; j < i + 7; ++j)
            buffer[j] = patternAt(j);
    }
    EXPECT_EQ(firstWrong(buffer), buffer.size());

    const GrowingBuffer<std::uint64_t> copy = buffer;
    EXPECT_EQ(copy.size(), buffer.size());
    EXPECT_EQ(firstWrong(copy), copy.size());
    GrowingBuffer<std::uint64_t> moved = std::move(buffer);
    EXPECT_EQ(firstWrong(moved), copy.size());
    EXPECT_EQ(buffer.size(), 0u); // NOLINT(bugprone-use-after-move): a moved buffer is empty
    buffer.push_back(patternAt(0));
    EXPECT_EQ(firstWrong(buffer), 1u);
}

TEST(GrowingBuffer, ClearKeepsTheRoomForTheNextReading) {
    GrowingBuffer<char> text;
    text.resize(3 << 20);
    const std::size_t room = text.capacity();
    const char* place = text.data();
    text.clear();
    EXPECT_TRUE(text.empty());
    text.resize(3 << 20);
    EXPECT_EQ(text.capacity(), room);
    EXPECT_EQ(text.data(), place);
}

} // namespace
} // namespace hk::test
