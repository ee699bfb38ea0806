#include "geometry/storage/Attribute_stream_base.h"
#include "geometry/storage/Stream_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace Stream_list_test {

using namespace Vexa_runtimecore::Geometry;

// A list of fresh streams, each of its own size so that each is recognised.
void fill(Stream_list& list, std::size_t count, int first_size)
{
    list.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        list[i] = create_dbl_stream(first_size + int(i));
}

std::vector<Attribute_stream_base*> held(const Stream_list& list)
{
    std::vector<Attribute_stream_base*> streams;
    for (const auto& stream : list)
        streams.push_back(stream.get());
    return streams;
}

// Swapping hands each stream over as it is, whether the lists hold only the
// inline first stream, none, or spill to the heap, and shares no stream
// between them.
TEST(Stream_list, swap_exchanges_streams_across_inline_and_heap_storage)
{
    const std::size_t sizes[][2] = { { 0, 1 }, { 1, 1 }, { 1, 3 }, { 4, 2 }, { 0, 5 }, { 3, 3 } };
    for (const auto& [mine, theirs] : sizes) {
        Stream_list a;
        Stream_list b;
        fill(a, mine, 10);
        fill(b, theirs, 100);
        const auto a_streams = held(a);
        const auto b_streams = held(b);
        a.swap(b);
        EXPECT_EQ(held(a), b_streams) << mine << " with " << theirs;
        EXPECT_EQ(held(b), a_streams) << mine << " with " << theirs;
        for (const auto& stream : a)
            EXPECT_EQ(stream.use_count(), 1);
    }
}

// Shrinking releases the dropped streams, growing adds empty slots.
TEST(Stream_list, resize_releases_dropped_streams_and_adds_empty_ones)
{
    Stream_list list;
    fill(list, 3, 0);
    const std::weak_ptr<Attribute_stream_base> last = list[2];
    list.resize(1);
    EXPECT_TRUE(last.expired());
    EXPECT_EQ(list[0]->get_size(), 0);
    list.resize(2);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[1]);
    list.clear();
    EXPECT_TRUE(list.empty());
}

} // namespace Stream_list_test
