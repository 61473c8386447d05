// Guarded buffers: each writable whole and zeroed, its end at a guard page
// that faults when touched and names the buffer it guards, more buffers
// than a block holds, and a freed buffer's place serving the next one.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <set>
#include <vector>

#include "common/guarded_buffer.h"

namespace {

constexpr size_t TextBytes = 256;

TEST(GuardedBuffer, EachIsWritableWholeAndItsGuardNamesIt)
{
    std::vector<std::unique_ptr<GuardedBuffer>> buffers;
    std::set<char*> starts;
    for (int i = 0; i < 20; ++i) {  // more than one block's eight
        buffers.push_back(std::make_unique<GuardedBuffer>("text buffer", TextBytes));
        starts.insert(buffers.back()->data());
    }
    EXPECT_EQ(starts.size(), buffers.size());
    for (const std::unique_ptr<GuardedBuffer>& buffer : buffers) {
        char* data = buffer->data();
        ASSERT_EQ(buffer->size(), TextBytes);
        for (size_t i = 0; i < TextBytes; ++i)
            ASSERT_EQ(data[i], 0) << "byte " << i;
        memset(data, 'x', TextBytes);
        const uintptr_t end = uintptr_t(data + TextBytes);
        EXPECT_EQ(GuardedBufferOverrunAt(end), buffer.get());
        EXPECT_EQ(GuardedBufferOverrunAt(end - 1), nullptr);  // its own last byte
        EXPECT_EQ(GuardedBufferOverrunAt(uintptr_t(data)), nullptr);
    }
    EXPECT_EQ(GuardedBufferOverrunAt(uintptr_t(&starts)), nullptr);  // memory of no buffer
}

TEST(GuardedBuffer, AFreedOnesPlaceServesTheNextZeroed)
{
    auto first = std::make_unique<GuardedBuffer>("text buffer", TextBytes);
    char* const data = first->data();
    memset(data, 'x', TextBytes);
    first.reset();
    EXPECT_EQ(GuardedBufferOverrunAt(uintptr_t(data + TextBytes)), nullptr);  // freed: guards nothing
    GuardedBuffer next("text buffer", TextBytes);
    EXPECT_EQ(next.data(), data);
    EXPECT_EQ(next.data()[0], 0);
    EXPECT_EQ(GuardedBufferOverrunAt(uintptr_t(next.data() + TextBytes)), &next);
}

TEST(GuardedBufferDeathTest, AWritePastTheEndFaultsAtOnce)
{
    GuardedBuffer buffer("text buffer", TextBytes);
    volatile char* const data = buffer.data();
    data[TextBytes - 1] = 'x';
    EXPECT_DEATH(data[TextBytes] = 'x', "");
}

}  // namespace
