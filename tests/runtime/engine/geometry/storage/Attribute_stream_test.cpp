/*
 * Exercises the typed attribute streams, mostly through their common base: values go in and out as
 * doubles while each stream keeps its own element type. The tests build small streams, change them
 * by inserting, erasing, reversing, resizing or transforming, and compare the result with values
 * worked out by hand. Many calls take a valid length besides the stream's size; elements past it
 * are spare room that an insertion may use up, and -1 means that the whole stream is valid.
 * Rejected arguments are tested next to the accepted ones, in places with a check that the stream
 * kept its contents.
 */
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_float.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int64.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace Attribute_stream_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Not_implemented_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

// NaN is unequal even to itself, so a NaN result needs std::isnan or the stream's own equals, not
// EXPECT_EQ.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Copies a whole stream of whatever element type into doubles, spare elements included, since it
// runs to get_size() and knows nothing of a valid length. The copy is independent, so it can serve
// as a snapshot from before a change.
std::vector<double> contents(const Attribute_stream_base& s)
{
    std::vector<double> v;
    for (int i = 0; i < s.get_size(); ++i)
        v.push_back(s.read_as_dbl(i));
    return v;
}

// A double stream holding the given values.
std::shared_ptr<Attribute_stream_base> doubles(const std::vector<double>& values)
{
    auto s = create_dbl_stream(int(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        s->write_as_dbl(int(i), values[i]);
    return s;
}

// Makes a zero-filled stream of the element type that the persistence names, so one table of cases
// can cover several types. A persistence without its own case gives an 8-bit stream.
std::shared_ptr<Attribute_stream_base> stream_of(int persistence, int count)
{
    switch (persistence) {
    case Persistence::float32:
        return std::make_shared<Attribute_stream_of_float>(count, 0.0f);
    case Persistence::float64:
        return std::make_shared<Attribute_stream_of_dbl>(count, 0.0);
    case Persistence::int32:
        return std::make_shared<Attribute_stream_of_int32>(count, 0);
    case Persistence::int64:
        return std::make_shared<Attribute_stream_of_int64>(count, 0);
    default:
        return std::make_shared<Attribute_stream_of_int_8>(count, 0);
    }
}

// Gives the bit pattern of a double. Copying the bytes avoids the undefined behaviour of reading a
// double through an integer pointer.
std::uint64_t bits_of(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(Attribute_stream, persistence_and_conversion_of_written_doubles)
{
    struct Case
    {
        int persistence;
        double written;
        // The value expected back, compared exactly, so it must already include the rounding or
        // truncation of the element type.
        double read;
    };
    const double most_negative_32 = double(std::numeric_limits<std::int32_t>::min());
    const double most_negative_64 = double(std::numeric_limits<std::int64_t>::min());
    // Integers truncate toward zero, so -2.9 reads as -2. For 32 and 64 bits, NaN and values out
    // of range give the most negative integer. For 8 bits the value wraps instead: 300 - 256 = 44
    // and 200 - 256 = -56, while NaN gives 0.
    const Case cases[] = {
        { Persistence::float64, 2.9, 2.9 },
        { Persistence::float32, 2.9, double(2.9f) },
        { Persistence::int32, 2.9, 2.0 },
        { Persistence::int32, -2.9, -2.0 },
        { Persistence::int32, nan, most_negative_32 },
        { Persistence::int32, 3e9, most_negative_32 },
        { Persistence::int32, -2147483648.5, most_negative_32 },
        { Persistence::int64, -2.9, -2.0 },
        { Persistence::int64, nan, most_negative_64 },
        { Persistence::int64, 1e19, most_negative_64 },
        { Persistence::int8, 2.9, 2.0 },
        { Persistence::int8, -5.0, -5.0 },
        { Persistence::int8, nan, 0.0 },
        { Persistence::int8, 300.0, 44.0 }, // the low byte
        { Persistence::int8, 200.0, -56.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.persistence << " " << c.written);
        auto s = stream_of(c.persistence, 1);
        EXPECT_EQ(s->get_persistence(), c.persistence);
        s->write_as_dbl(0, c.written);
        EXPECT_EQ(s->read_as_dbl(0), c.read);
    }
}

TEST(Attribute_stream, hash_steps_follow_their_formulas)
{
    Attribute_stream_of_int_8 bytes(3, 0);
    for (int i = 0; i < 3; ++i)
        bytes.write(i, std::int8_t(i + 1));
    EXPECT_EQ(bytes.calculate_hash(0, 0, 3), 1158); // (1 x 33 + 2) x 33 + 3
    // The byte enters the hash as signed: 7 * 33 - 1 = 230, where an unsigned 255 would give 486.
    bytes.write(0, -1);
    EXPECT_EQ(bytes.calculate_hash(7, 0, 1), (7 * 33 - 1) & 0x7fffffff);

    Attribute_stream_of_int32 ints(2, 0);
    ints.write(0, -5);
    ints.write(1, 123456789);
    // Works the formula out in unsigned arithmetic, where overflow wraps by definition. The mask
    // belongs inside the loop: without it, the top bit left by one step would be shifted down by h
    // >> 2 in the next. The large seed and the negative value make the sums overflow.
    std::uint32_t h = 0x7fffffffu;
    for (std::int32_t v : { -5, 123456789 })
        h = ((h << 6) + (h >> 2) + std::uint32_t(v) + 0x1f8a1eedu) & 0x7fffffffu;
    EXPECT_EQ(ints.calculate_hash(0x7fffffff, 0, 2), int(h));

    // A 64-bit value folds its low and high halves into the seed: 0x9abcdef0 ^ 0x12345678 is
    // 0x88888888, with the seed 5 it is 0x8888888d, and the mask leaves 0x0888888d.
    Attribute_stream_of_int64 longs(1, std::int64_t(0x123456789abcdef0));
    EXPECT_EQ(longs.calculate_hash(5, 0, 1), int((5u ^ 0x9abcdef0u ^ 0x12345678u) & 0x7fffffffu));

    Attribute_stream_of_dbl reals(1, 1.5);
    // The bits of 1.5 are 0x3ff8000000000000. The low half is zero, so the expected hash is 9 ^
    // 0x3ff80000 = 0x3ff80009.
    const std::uint64_t b = bits_of(1.5);
    EXPECT_EQ(reals.calculate_hash(9, 0, 1), int((9u ^ std::uint32_t(b) ^ std::uint32_t(b >> 32)) & 0x7fffffffu));
    // Floats hash as their widened doubles.
    Attribute_stream_of_float floats(1, 0.1f);
    // Must widen 0.1f and not use 0.1, because the two doubles differ and would hash differently.
    Attribute_stream_of_dbl widened(1, double(0.1f));
    EXPECT_EQ(floats.calculate_hash(3, 0, 1), widened.calculate_hash(3, 0, 1));

    // The range stops at the size; a start at or past it returns the seed.
    EXPECT_EQ(ints.calculate_hash(11, 0, 100), ints.calculate_hash(11, 0, 2));
    EXPECT_EQ(ints.calculate_hash(11, 2, 5), 11);
}

TEST(Attribute_stream, equality_exact_and_within_tolerance)
{
    // Equality of streams is not that of operator==: NaN matches NaN at the same index, both
    // exactly and within a tolerance. Infinity matches itself only in the exact comparison. The
    // last two range arguments are a start and an end that is not included.
    auto a = doubles({ 1.0, nan, inf });
    auto b = doubles({ 1.0, nan, inf });
    EXPECT_TRUE(a->equals(*b, 0, 3));
    EXPECT_TRUE(a->equals(*b, 0, 2, 0.5));
    EXPECT_FALSE(a->equals(*b, 2, 3, 0.5)); // inf - inf is NaN
    EXPECT_FALSE(a->equals(*b, 0, 4)); // end beyond the streams
    EXPECT_FALSE(a->equals(*b, 5, 4)); // even when the range is empty
    EXPECT_TRUE(a->equals(*b, 3, 3));
    // 1.0 and 1.25 are exact in binary, so the difference is exactly 0.25 and shows that the
    // tolerance itself still counts as equal.
    b->write_as_dbl(0, 1.25);
    EXPECT_FALSE(a->equals(*b, 0, 1));
    EXPECT_TRUE(a->equals(*b, 0, 1, 0.25));
    EXPECT_FALSE(a->equals(*b, 0, 1, 0.2));
    // Another element type is never equal.
    Attribute_stream_of_float f(3, 1.0f);
    // The first elements are both 1.0, so only the element type can make this comparison fail.
    EXPECT_FALSE(a->equals(f, 0, 1));
    EXPECT_FALSE(a->equals(f, 0, 1, 10.0));
}

TEST(Attribute_stream, integer_tolerance_is_a_plain_distance_that_saturates)
{
    struct Case
    {
        int persistence;
        double a;
        double b;
        double tolerance;
        bool equal;
    };
    // The tolerance is truncated to an integer, so 199.9 becomes 199 and misses the distance of
    // 200. Distances can exceed the element type: 100 and -100 are 200 apart, more than 8 signed
    // bits hold, and -9e18 and 9e18 are 1.8e19 apart, more than 63 bits hold. A difference taken
    // in the element type would wrap and could look small.
    const Case cases[] = {
        { Persistence::int8, 100, -100, 300, true }, // beyond 255: every pair
        { Persistence::int8, 127, -128, 255, true },
        { Persistence::int8, 100, -100, 199.9, false },
        { Persistence::int8, 100, -100, 200, true },
        { Persistence::int8, 3, 3, -0.5, true }, // truncates to 0
        { Persistence::int8, 3, 4, -1, false },
        { Persistence::int32, 2147483647, -2147483648.0, 4294967295.0, true },
        { Persistence::int32, 2147483647, -2147483648.0, 1e6, false },
        { Persistence::int32, 5, 9, 4, true },
        { Persistence::int64, -9e18, 9e18, 1e30, true },
        { Persistence::int64, -9e18, 9e18, 1e18, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.persistence << " " << c.a << " " << c.b << " " << c.tolerance);
        auto x = stream_of(c.persistence, 1);
        auto y = stream_of(c.persistence, 1);
        x->write_as_dbl(0, c.a);
        y->write_as_dbl(0, c.b);
        EXPECT_EQ(x->equals(*y, 0, 1, c.tolerance), c.equal);
    }
}

TEST(Attribute_stream, value_insert_uses_spare_room_then_grows)
{
    struct Case
    {
        int count;
        int size;
    };
    // Six of the ten elements are valid, which leaves room for four. Three new values fit and the
    // size stays 10; five lack one place, so the stream grows to 11.
    for (const Case c : { Case { 3, 10 }, Case { 5, 11 } }) {
        auto s = doubles({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 });
        s->insert_range(3, -1.0, c.count, 6);
        EXPECT_EQ(s->get_size(), c.size);
        const auto v = contents(*s);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(v[std::size_t(3 + i)], -1.0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(v[std::size_t(3 + c.count + i)], 3.0 + i); // the valid 3..5 moved up
    }
    // An insertion point past the end is refused, and the stream stays as it was.
    auto s = doubles({ 0, 1 });
    EXPECT_THROW(s->insert_range(3, 0.0, 1, -1), Out_of_range_exception);
    EXPECT_EQ(contents(*s), (std::vector<double> { 0, 1 }));
}

// The arguments after the source are its start, the count, the direction, the stride of a reversed
// run and the valid length of the target.
TEST(Attribute_stream, stream_insert_checks_before_it_moves)
{
    auto s = doubles({ 0, 1, 2, 3, 4, 5 });
    const auto before = contents(*s);
    Attribute_stream_of_float other(2, 1.0f);
    EXPECT_THROW(s->insert_range(0, other, 0, 2, true, 1, -1), Invalid_argument_exception);
    EXPECT_THROW(s->insert_range(0, *s, 6, 1, true, 1, -1), Out_of_range_exception);
    EXPECT_THROW(s->insert_range(7, *s, 0, 0, true, 1, -1), Out_of_range_exception) << "count 0 is checked too";
    // Reversed runs check stride and count as write_range does.
    EXPECT_THROW(s->insert_range(0, *s, 0, 3, false, 2, -1), Invalid_argument_exception);
    EXPECT_THROW(s->insert_range(0, *s, 0, 2, false, 0, -1), Invalid_argument_exception);
    // The source run 1 to 3 straddles the insertion point 2, so opening the gap would split it;
    // this case is refused.
    EXPECT_THROW(s->insert_range(2, *s, 1, 3, true, 1, -1), Not_implemented_exception);
    // One comparison covers all the refused calls above: a single one that had moved elements
    // before throwing would show here.
    EXPECT_EQ(contents(*s), before);

    // From itself, a source at or after the insertion point is read where it moved.
    s->insert_range(1, *s, 4, 2, false, 1, -1);
    EXPECT_EQ(contents(*s), (std::vector<double> { 0, 5, 4, 1, 2, 3, 4, 5 }));
    // The two 9s lie past the valid length of 4 passed below, so they are spare room and are
    // overwritten.
    auto t = doubles({ 0, 1, 2, 3, 9, 9 });
    auto src = doubles({ 10, 11, 12, 13 });
    t->insert_range(1, *src, 0, 4, false, 2, 4); // spare room of 2, grows by 2
    EXPECT_EQ(contents(*t), (std::vector<double> { 0, 12, 13, 10, 11, 1, 2, 3 }));
}

TEST(Attribute_stream, write_range_forward_reversed_and_onto_itself)
{
    auto target = doubles({ 0, 0 });
    auto src = doubles({ 1, 2, 3, 4, 5, 6 }); // x0 y0 x1 y1 x2 y2
    // Stride 2 reverses the order of the points but keeps x before y in each. The target grows
    // from 2 elements to the 6 written.
    target->write_range(0, 6, *src, 0, false, 2);
    EXPECT_EQ(contents(*target), (std::vector<double> { 5, 6, 3, 4, 1, 2 }));
    target->write_range(7, 2, *src, 0, true, 1); // grows past a gap
    EXPECT_EQ(target->get_size(), 9);
    EXPECT_EQ(target->read_as_dbl(8), 2.0);

    for (const bool forward : { true, false }) {
        SCOPED_TRACE(forward);
        // Source 0 to 5 and target 2 to 7 overlap, so a plain front-to-back copy would read
        // elements it had already overwritten. The expected result reads from a separate copy
        // instead: forward it is 1 2 1 2 3 4 5 6, reversed by pairs 1 2 5 6 3 4 1 2.
        auto self = doubles({ 1, 2, 3, 4, 5, 6, 7, 8 });
        auto copy = self->clone();
        auto expected = self->clone();
        expected->write_range(2, 6, *copy, 0, forward, 2);
        self->write_range(2, 6, *self, 0, forward, 2);
        EXPECT_EQ(contents(*self), contents(*expected));
    }

    struct Bad
    {
        int start, count, src_start;
        bool forward;
        int stride;
    };
    // In order: a negative start, count and source start, a reversed count that is no multiple of
    // the stride, a stride of zero, and a count of 7 from a source of 6.
    for (const Bad b : { Bad { -1, 1, 0, true, 1 }, Bad { 0, -1, 0, true, 1 }, Bad { 0, 1, -1, true, 1 },
             Bad { 0, 3, 0, false, 2 }, Bad { 0, 2, 0, false, 0 }, Bad { 0, 7, 0, true, 1 } }) {
        EXPECT_THROW(
            target->write_range(b.start, b.count, *src, b.src_start, b.forward, b.stride), Invalid_argument_exception);
    }
    // The ranges fit here, so the differing element type alone causes the refusal.
    Attribute_stream_of_int32 ints(6, 0);
    EXPECT_THROW(target->write_range(0, 1, ints, 0, true, 1), Invalid_argument_exception);
}

TEST(Attribute_stream, erase_and_reverse_ranges)
{
    auto s = doubles({ 0, 1, 2, 3, 4, 5, 7, 7 }); // 6 valid, 2 spare
    s->erase_range(1, 2, 6);
    EXPECT_EQ(s->get_size(), 6);
    // Elements 3 to 5 moved down over the erased two, leaving four valid values. The two places
    // behind them are left out of the comparison.
    const auto kept = contents(*s);
    EXPECT_EQ((std::vector<double>(kept.begin(), kept.begin() + 4)), (std::vector<double> { 0, 3, 4, 5 }));
    s->erase_range(4, 2, -1); // reaching the end shortens
    EXPECT_EQ(s->get_size(), 4);
    // Erasing nothing is accepted even though the stream has valid elements from that start on.
    s->erase_range(0, 0, -1);
    EXPECT_THROW(s->erase_range(4, 1, -1), Out_of_range_exception);
    EXPECT_THROW(s->erase_range(0, 3, 2), Out_of_range_exception) << "beyond the valid part";

    auto r = doubles({ 1, 2, 3, 4, 5, 6 });
    r->reverse_range(0, 6, 2);
    EXPECT_EQ(contents(*r), (std::vector<double> { 5, 6, 3, 4, 1, 2 }));
    // With stride 1, only indices 1 to 3 turn round: 6, 3, 4 becomes 4, 3, 6, and the elements on
    // both sides stay.
    r->reverse_range(1, 3, 1);
    EXPECT_EQ(contents(*r), (std::vector<double> { 5, 4, 3, 6, 1, 2 }));
    EXPECT_THROW(r->reverse_range(0, 5, 2), Invalid_argument_exception);
    EXPECT_THROW(r->reverse_range(0, 2, 0), Invalid_argument_exception);
    EXPECT_THROW(r->reverse_range(6, 2, 2), Out_of_range_exception);
    // The count is cut to the stream's end before it is checked against the stride: 4 from index 3
    // of 6 leaves 3, which is no multiple of 2.
    EXPECT_THROW(r->reverse_range(3, 4, 2), Invalid_argument_exception) << "cut to 3 by the size";
}

TEST(Attribute_stream, clones_resizes_and_memory)
{
    auto s = doubles({ 1, 2, 3 });
    // The argument is an upper limit, so asking for 10 of 3 elements gives a clone of 3.
    auto full = s->restricted_clone(10);
    auto none = s->restricted_clone(0);
    auto deep = s->clone();
    // Writing after the clones were made shows that they do not share storage with the source.
    s->write_as_dbl(0, 9);
    EXPECT_EQ(contents(*full), (std::vector<double> { 1, 2, 3 }));
    EXPECT_EQ(contents(*deep), (std::vector<double> { 1, 2, 3 }));
    EXPECT_EQ(none->get_size(), 0);
    EXPECT_NE(std::dynamic_pointer_cast<Attribute_stream_of_dbl>(deep), nullptr);

    s->resize(5, -1.0);
    EXPECT_EQ(contents(*s), (std::vector<double> { 9, 2, 3, -1, -1 }));
    EXPECT_THROW(s->resize(-1), Invalid_argument_exception);
    // A block holds 262144 bytes, which is 32768 doubles or 262144 single bytes. Rounded sizes go
    // up to whole blocks, even when the stream already has the size asked for, as in the one-byte
    // case below.
    s->resize_rounded(20);
    EXPECT_EQ(s->get_size(), 32768); // one whole block of doubles
    Attribute_stream_of_int_8 bytes(1, 0);
    bytes.resize_rounded(1, 5.0);
    EXPECT_EQ(bytes.get_size(), 262144);
    // The fill value must reach the last element added by the rounding, not just the size asked
    // for.
    EXPECT_EQ(bytes.read(262143), 5);
    EXPECT_THROW(bytes.resize_rounded(-1), Invalid_argument_exception);

    // The estimate has to cover at least the bytes of the elements.
    EXPECT_GE(s->estimate_memory_size(), 8 * 32768);
    EXPECT_GT(bytes.estimate_memory_size(), 262144);
}

// A small geometry's path starts and flags are a few elements: they lie in
// the stream's own object (its array, the array's first block and that
// block's inline room), so such a stream is a single allocation.
TEST(Attribute_stream, a_few_elements_lie_in_the_stream_object)
{
    // Two 32-bit values are few enough for the inline room. The test compares byte addresses: the
    // first element must not lie before the object, and the end of the second must not lie past
    // the object's end.
    const auto starts = std::make_shared<Attribute_stream_of_int32>(2, 7);
    const auto* object = reinterpret_cast<const unsigned char*>(starts.get());
    const auto* first = reinterpret_cast<const unsigned char*>(&starts->get_block_array()[0]);
    EXPECT_GE(first, object);
    EXPECT_LE(first + 2 * sizeof(std::int32_t), object + sizeof(Attribute_stream_of_int32));
    EXPECT_EQ(starts->read(1), 7);
    EXPECT_GE(starts->estimate_memory_size(), int(sizeof(Attribute_stream_of_int32)));

    // Its clone too, and a grown stream keeps its values.
    const auto copy = std::static_pointer_cast<Attribute_stream_of_int32>(starts->clone());
    // The copy must hold its values inside itself; a pointer into the source would fall outside
    // these bounds.
    const auto* copied = reinterpret_cast<const unsigned char*>(copy.get());
    const auto* copied_first = reinterpret_cast<const unsigned char*>(&copy->get_block_array()[0]);
    EXPECT_GE(copied_first, copied);
    EXPECT_LE(copied_first + 2 * sizeof(std::int32_t), copied + sizeof(Attribute_stream_of_int32));
    // Growing the source to 100 elements must keep its values and leave the clone at its own size.
    starts->resize(100);
    EXPECT_EQ(starts->read(0), 7);
    EXPECT_EQ(copy->get_size(), 2);
    EXPECT_EQ(copy->read(1), 7);
}

TEST(Attribute_stream, default_streams_per_semantics)
{
    struct Case
    {
        int semantics;
        int persistence;
        int size;
        double value;
    };
    // The size is four vertices times the components of the semantics: position 2, m and id 1,
    // extra_4 3 and extra_6 2. A new m stream starts as NaN, the others as zero.
    const Case cases[] = {
        { Semantics::position, Persistence::float64, 8, 0.0 },
        { Semantics::m, Persistence::float64, 4, nan },
        { Semantics::id, Persistence::int32, 4, 0.0 },
        { Semantics::extra_4, Persistence::float32, 12, 0.0 },
        { Semantics::extra_6, Persistence::float32, 8, 0.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.semantics);
        auto s = Attribute_stream_base::create_default_stream(c.semantics, 4);
        EXPECT_EQ(s->get_persistence(), c.persistence);
        EXPECT_EQ(s->get_size(), c.size);
        // NaN never equals the expected NaN, so the pair is tested with std::isnan.
        for (double v : contents(*s))
            EXPECT_TRUE(v == c.value || (std::isnan(v) && std::isnan(c.value)));
    }
    EXPECT_THROW(Attribute_stream_base::create_default_stream(8, 1), Out_of_range_exception);
    EXPECT_EQ(create_int8_stream()->get_size(), 0);
    EXPECT_EQ(create_int8_stream(3, -2)->read_as_dbl(2), -2.0);
    EXPECT_EQ(create_int32_stream(2, 7)->read_as_dbl(1), 7.0);
    EXPECT_EQ(create_dbl_stream(2, 0.5)->read_as_dbl(1), 0.5);
    EXPECT_THROW(create_dbl_stream(-1), Invalid_argument_exception);
}

TEST(Attribute_stream, point_attributes_insert_with_defaults)
{
    // The point has no m, so its place between 10 and 20 is filled with the default NaN, and 20
    // moves up to index 2.
    auto m = Attribute_stream_base::create_default_stream(Semantics::m, 2);
    m->write_as_dbl(0, 10);
    m->write_as_dbl(1, 20);
    Point without_m(1, 2);
    m->insert_attributes(1, without_m, Semantics::m, 2);
    EXPECT_EQ(m->get_size(), 3);
    EXPECT_TRUE(std::isnan(m->read_as_dbl(1)));
    EXPECT_EQ(m->read_as_dbl(2), 20);
    Point with_z(1, 2, 3);
    auto z = Attribute_stream_base::create_default_stream(Semantics::z, 0);
    z->insert_attributes(0, with_z, Semantics::z, -1);
    EXPECT_EQ(contents(*z), (std::vector<double> { 3 }));
    // An empty point has no value to insert. The call throws, and the size checked next shows that
    // no place was opened for it.
    EXPECT_THROW(z->insert_attributes(0, Point(), Semantics::z, -1), Empty_geometry_exception);
    EXPECT_EQ(z->get_size(), 1);
}

TEST(Attribute_stream, typed_shortcuts)
{
    Attribute_stream_of_int32 ints(4, 5);
    // The argument counts elements from the start, so the fourth keeps its 5. More than the size,
    // or a negative count, is refused.
    ints.fill_with_minus_one(3);
    EXPECT_EQ(contents(ints), (std::vector<double> { -1, -1, -1, 5 }));
    EXPECT_THROW(ints.fill_with_minus_one(5), Invalid_argument_exception);
    EXPECT_THROW(ints.fill_with_minus_one(-1), Invalid_argument_exception);
    ints.add(8);
    EXPECT_EQ(ints.get_size(), 5);
    EXPECT_EQ(ints.read(4), 8);

    Attribute_stream_of_dbl xy(6, 0.0);
    const Point_2D points[] = { { 1, 2 }, { 3, 4 }, { 5, 6 } };
    // The start and the valid length count doubles, while the run counts points. Three points need
    // six doubles after the two valid ones, so the stream grows from 6 to 8. The points go in last
    // first, each with x before y.
    xy.insert_xy_pairs(2, points, 0, 3, false, 2);
    EXPECT_EQ(contents(xy), (std::vector<double> { 0, 0, 5, 6, 3, 4, 1, 2 }));
    double buffer[4] = {};
    // Reads 5, 6, 3, 4, so buffer + 2 below points at 3, 4. Six plus four would pass the size of
    // 8, hence the refusal that follows.
    xy.read_range_to_buffer(2, 4, buffer);
    EXPECT_EQ(buffer[3], 4.0);
    EXPECT_THROW(xy.read_range_to_buffer(6, 4, buffer), Invalid_argument_exception);
    EXPECT_THROW(xy.write_range_from_buffer(-1, 1, buffer), Invalid_argument_exception);
    xy.write_range_from_buffer(0, 2, buffer + 2);
    EXPECT_EQ(xy.read(0), 3.0);
}

TEST(Attribute_stream, transformation_runs_across_blocks)
{
    // A block holds 16384 pairs. The run starts at index 2, after one untouched pair, and ends
    // with the stream's last element.
    const int pairs = 16384 + 5; // the run crosses the first block's end
    Attribute_stream_of_dbl xy(2 * pairs + 2, 1.0);
    Transformation_2D shift;
    shift.xd = 10;
    shift.yy = 2;
    // Each pair (1, 1) in the run becomes (1 + 10, 1 * 2) = (11, 2).
    xy.apply_transformation(shift, 2, pairs);
    EXPECT_EQ(xy.read(0), 1.0);
    EXPECT_EQ(xy.read(2), 11.0);
    EXPECT_EQ(xy.read(3), 2.0);
    // Index 32768 is the first element of the second block, so this shows that the run carries on
    // past the border with x and y still in step.
    EXPECT_EQ(xy.read(32768), 11.0);
    EXPECT_EQ(xy.read(2 * pairs + 1), 2.0);
    // A run must start on an x, so an odd index is refused, as is one pair more than the stream
    // holds.
    EXPECT_THROW(xy.apply_transformation(shift, 1, 1), Invalid_argument_exception);
    EXPECT_THROW(xy.apply_transformation(shift, 2, pairs + 1), Invalid_argument_exception);
}

} // namespace Attribute_stream_test
