/*
 * Checks how membuf sizes its block, appends, compares and copies, and how a read-only wrapper
 * around the caller's bytes turns into an owned buffer. Capacity and the data pointer are compared
 * directly, so the tests fix when a block is allocated or moved as well as what it holds.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kx_string.h"
#include "membuf.h"

using kxswf::membuf;

TEST(Membuf, CapacityFollowsTheSizeIn256ByteSteps)
{
    membuf m;
    m.resize(0);
    EXPECT_EQ(m.capacity(), 0) << "resize to the current size does nothing";
    EXPECT_EQ(m.data(), nullptr);
    m.resize(1);
    EXPECT_EQ(m.capacity(), 256);
    std::memset(m.data(), 0x5A, 1);
    m.resize(300);
    EXPECT_EQ(m.capacity(), 512);
    EXPECT_EQ(m[0], 0x5A);
    const void* block = m.data();
    m.resize(200);
    EXPECT_EQ(m.capacity(), 256);
    EXPECT_NE(m.data(), block) << "shrinking moves to a smaller block";
    EXPECT_EQ(m[0], 0x5A);
    // Going to zero keeps one step of 256 bytes; only shrink() gives that up.
    m.resize(0);
    EXPECT_EQ(m.capacity(), 256);
    m.resize(256);
    EXPECT_EQ(m.capacity(), 256);
    m.resize(257);
    EXPECT_EQ(m.capacity(), 512);
}

TEST(Membuf, AppendAndShrink)
{
    membuf m;
    m.append(static_cast<const void*>("abc"), 0);
    EXPECT_EQ(m.size(), 0);
    EXPECT_EQ(m.capacity(), 0);

    m.append('x');
    m.append(kxswf::kx_string("yz"));
    m.append("0123456789", 10);
    // The first three appends make 1 + 2 + 10 = 13 bytes, and adding the buffer to itself doubles
    // that to 26.
    m.append(m); // from itself, whose block may move
    EXPECT_EQ(m.size(), 26);
    EXPECT_EQ(std::memcmp(m.data(), "xyz0123456789xyz0123456789", 26), 0);
    m.shrink();
    EXPECT_EQ(m.capacity(), 26);
    EXPECT_EQ(std::memcmp(m.data(), "xyz0123456789xyz0123456789", 26), 0);
    // After shrink() the capacity is exactly 26, so one more byte needs a new block, rounded up to
    // 256 again.
    m.append('!');
    EXPECT_EQ(m.capacity(), 256);
    membuf empty_again("ab", 2);
    empty_again.resize(0);
    empty_again.shrink();
    EXPECT_EQ(empty_again.capacity(), 0);
}

TEST(Membuf, EqualityCopiesAndReadOnlyWrapping)
{
    const char bytes[] = {1, 2, 3, 4};
    membuf wrapped(membuf::READ_ONLY, bytes, 4);
    EXPECT_TRUE(wrapped.is_read_only());
    EXPECT_EQ(wrapped.data(), static_cast<const void*>(bytes));
    // Capacity 0 beside size 4 marks borrowed bytes: the wrapper has no block of its own.
    EXPECT_EQ(wrapped.capacity(), 0);

    membuf copy(wrapped);
    EXPECT_FALSE(copy.is_read_only());
    EXPECT_NE(copy.data(), static_cast<const void*>(bytes));
    EXPECT_TRUE(copy == wrapped);

    membuf shorter(bytes, 3);
    EXPECT_TRUE(shorter != copy);
    EXPECT_FALSE(shorter == copy);
    membuf different(bytes, 4);
    different[3] = 9;
    EXPECT_TRUE(different != copy);

    // Assigning over a wrapper makes an owned copy and leaves the caller's
    // bytes alone.
    wrapped = shorter;
    EXPECT_FALSE(wrapped.is_read_only());
    EXPECT_EQ(wrapped.size(), 3);
    EXPECT_NE(wrapped.data(), static_cast<const void*>(bytes));
    wrapped[0] = 7;
    EXPECT_EQ(bytes[0], 1);
    const membuf& same = wrapped;
    wrapped = same;
    EXPECT_EQ(wrapped.size(), 3);
    // Building from a string takes its 3 characters without the terminator.
    EXPECT_TRUE(membuf(kxswf::kx_string("abc")) == membuf("abc", 3));
}
