// Weight values: every codec kind decodes what the writer stored, the record
// layout packs bits across bytes, and definitions that cannot be decoded are
// refused.

#include "network_analyst/index/Network_index.h"
#include "network_analyst/index/Scaled_half_codec.h"
#include "network_analyst/index/Weight_codec.h"
#include "network_analyst/index/Weight_def.h"

#include "network_analyst/Network_index_writer.h"
#include "network_analyst/support/Opened_network_index.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Weight_codec_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;
using Tallyform_test::Weight_values;

// Each value is computed from its index rather than by repeated addition, so rounding error does
// not build up. sequence(12, -3.25, 0.5) runs from -3.25 to 2.25, and a count of zero gives an
// empty vector.
std::vector<double> sequence(int count, double first, double step)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(first + i * step);
    return values;
}

// Pairs a weight with the codec kind that its type, its second member and its values must lead to.
// The position of a case in kind_cases also serves as the weight's index in the network, so the
// two orders must stay the same.
struct Kind_case
{
    std::int32_t kind;
    Weight_values weight;
};

// Twelve elements per case; the values pick the kind.
const std::vector<Kind_case> kind_cases = {
    { 0, { 0, -1, std::vector<double>(12, 0) } },
    { 1, { 1, -1, std::vector<double>(12, 1) } },
    { 2, { 2, -1, std::vector<double>(12, -7) } },
    { 3, { 3, -1, std::vector<double>(12, 2.5) } },
    { 4, { 4, -1, std::vector<double>(12, 1e300) } },
    { 5, { 1, -1, { 1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0 } } },
    { 6, { 2, -1, { 0, 255, 17, 3, 200, 1, 0, 9, 99, 128, 254, 64 } } },
    { 7, { 2, 0, { -1, 255, 70000, -70000, 3, 0, 1, 2, 3, 4, 5, 6 } } },
    { 8, { 3, 0, sequence(12, -3.25, 0.5) } },
    { 9, { 4, 0, sequence(12, -1e10, 3.3e9) } },
    { 10, { 2, 1, { -5, 7, -5, 1000, 7, 7, 3, -5, 1000, 3, 3, 7 } } },
    { 11, { 3, 1, { 0.5, 0.25, 0.5, 8, 8, 0.25, 0.5, 0.5, 8, 0.25, 0.5, 8 } } },
    { 12, { 4, 1, { 1e-9, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1e-9 } } },
    { 13, { 4, 2, { 0, 1, 2.5, 100, 999.5, 1000, 7.75, 0.001, 512, 300, 44, 3 } } },
    { 14, { 4, 3, { 10, 20, 10.5, 19.999, 15, 12, 11, 13, 14, 16, 17, 18 } } },
};

// A network whose junctions, edges and turns all carry the weights.
struct Opened : Opened_network_index
{
    Opened(const std::vector<Weight_values>& weights, std::int32_t count, const char* name)
        : Opened_network_index(network_of(weights, count), name)
    { }

    // Static because the constructor calls it to build the base's argument, before any part of the
    // object exists. Each weight needs one value per element, so count has to match the length of
    // the value vectors.
    static Network_description network_of(const std::vector<Weight_values>& weights, std::int32_t count)
    {
        Network_description network;
        network.junction_count = network.edge_count = network.turn_count = count;
        network.junction_weights = network.edge_weights = network.turn_weights = weights;
        return network;
    }
};

// Widens every result to double, which is exact for bool, 32-bit integers and float, so one
// comparison serves all families. The type must be the weight's own, as an accessor of another
// family throws. Type 0 has no case and would fall into the double branch, so callers skip it.
double read_as_family(Gdb::Network_index& index, int element, std::int32_t type, std::int32_t eid, std::int32_t w)
{
    switch (type) {
    case 1:
        return element == 0 ? index.get_junction_bool(eid, w)
            : element == 1  ? index.get_edge_bool(eid, w)
                            : index.get_turn_bool(eid, w);
    case 2:
        return element == 0 ? index.get_junction_int(eid, w)
            : element == 1  ? index.get_edge_int(eid, w)
                            : index.get_turn_int(eid, w);
    case 3:
        return element == 0 ? index.get_junction_float(eid, w)
            : element == 1  ? index.get_edge_float(eid, w)
                            : index.get_turn_float(eid, w);
    default:
        return element == 0 ? index.get_junction_double(eid, w)
            : element == 1  ? index.get_edge_double(eid, w)
                            : index.get_turn_double(eid, w);
    }
}

TEST(Weight_codec, every_kind_decodes_the_written_value_for_every_element_type)
{
    std::vector<Weight_values> weights;
    for (const Kind_case& each : kind_cases)
        weights.push_back(each.weight);
    Opened opened(weights, 12, "all_kinds");
    Gdb::Network_index index(opened.schema, opened.sections);
    for (int element = 0; element < 3; ++element) {
        const auto& codecs = element == 0 ? opened.schema.junction_weight_codecs
            : element == 1                ? opened.schema.edge_weight_codecs
                                          : opened.schema.turn_weight_codecs;
        for (std::size_t w = 0; w < kind_cases.size(); ++w) {
            const Kind_case& each = kind_cases[w];
            // Fatal, unlike the checks after it: the tolerances below are chosen by kind and mean
            // nothing if the schema holds a different codec.
            ASSERT_EQ(codecs[w].kind, each.kind) << w;
            EXPECT_EQ(opened.written.kinds[element][w], each.kind);
            if (each.kind == 0)
                continue;
            for (std::int32_t eid = 1; eid <= 12; ++eid) {
                // Element ids start at 1 and the values at index 0, so eid 12 reads values[11].
                const double stored = each.weight.values[eid - 1];
                const double read = read_as_family(index, element, each.weight.type, eid, std::int32_t(w));
                // Kinds 13 and 14 are lossy, so they get a tolerance scaled to their case: the
                // maximum 1000 over 4096 is about 0.244, and the span 20 - 10 over 65536 about
                // 0.00015. Float weights are compared after the same narrowing to float, and
                // everything else must match exactly.
                if (each.kind == 13)
                    EXPECT_NEAR(read, stored, 1000.0 / 4096) << eid;
                else if (each.kind == 14)
                    EXPECT_NEAR(read, stored, 10.0 / 65536) << eid;
                else if (each.weight.type == 3)
                    EXPECT_EQ(read, static_cast<double>(static_cast<float>(stored))) << eid;
                else
                    EXPECT_EQ(read, stored) << "kind " << each.kind << " eid " << eid;
            }
        }
    }
    EXPECT_EQ(opened.schema.edge_record_size, opened.written.record_sizes[1]);
}

TEST(Weight_codec, value_ranges_and_set_sizes_choose_the_narrowest_kind)
{
    const auto integer_def = [](std::int32_t hint, std::vector<std::int32_t> values) {
        Gdb::Weight_def def;
        def.type = 2;
        def.hint = hint;
        // Must come before the move below, which leaves values without its elements.
        def.count = static_cast<std::int32_t>(values.size());
        def.integers = std::move(values);
        return def;
    };
    std::vector<std::int32_t> set_512(512);
    // Gives 512 distinct values from -100 to 1433, the most that a nine-bit index can number.
    for (int i = 0; i < 512; ++i)
        set_512[i] = 3 * i - 100;
    std::vector<std::int32_t> set_513 = set_512;
    // 5000 lies above the largest value already there, so the set really grows to 513 distinct
    // values. An index would then need ten bits, and the expected kind becomes the plain four-byte
    // integer.
    set_513.push_back(5000);
    struct Case
    {
        Gdb::Weight_def def;
        std::int32_t kind;
        std::int32_t record_size;
    };
    // The cases sit on both sides of each limit: 0 to 255 fits one byte, while -1 or 256 forces
    // four. A set of two needs one bit, rounded up to a one-byte record, and a single value needs
    // no record at all.
    const std::vector<Case> cases = {
        { integer_def(0, { 0, 255 }), Gdb::Weight_codec::byte, 1 },
        { integer_def(0, { -1, 255 }), Gdb::Weight_codec::int32, 4 },
        { integer_def(0, { 0, 256 }), Gdb::Weight_codec::int32, 4 },
        { integer_def(1, set_512), Gdb::Weight_codec::int_index, 2 },
        { integer_def(2, set_513), Gdb::Weight_codec::int32, 4 },
        { integer_def(1, { 5, 9 }), Gdb::Weight_codec::int_index, 1 },
        { integer_def(3, { 42 }), Gdb::Weight_codec::constant_int, 0 },
    };
    for (const Case& each : cases) {
        std::vector<Gdb::Weight_codec> codecs;
        EXPECT_EQ(Gdb::Weight_codec::populate_weight_codecs({ each.def }, codecs), each.record_size);
        EXPECT_EQ(codecs[0].kind, each.kind) << each.def.count;
    }
    // The width is the smallest number of bits that can number all the values: 5 values need 3
    // bits because 2 bits stop at 4, and 257 need 9 because 8 stop at 256.
    EXPECT_EQ(Gdb::Weight_codec::index_width(2), 1);
    EXPECT_EQ(Gdb::Weight_codec::index_width(4), 2);
    EXPECT_EQ(Gdb::Weight_codec::index_width(5), 3);
    EXPECT_EQ(Gdb::Weight_codec::index_width(257), 9);
    EXPECT_EQ(Gdb::Weight_codec::index_width(512), 9);
}

TEST(Weight_codec, a_nine_bit_index_from_bit_7_straddles_two_bytes)
{
    // Seven booleans take bits 0-6; the 512-value table's index starts at bit 7.
    Gdb::Weight_def boolean;
    boolean.type = 1;
    boolean.boolean_a = true;
    std::vector<Gdb::Weight_def> defs(7, boolean);
    Gdb::Weight_def table;
    table.type = 2;
    table.hint = 1;
    table.count = 512;
    for (int i = 0; i < 512; ++i)
        table.integers.push_back(1000 + i);
    // The table has to come last, since bits are handed out in definition order. Seven single bits
    // and nine index bits fill exactly 16 bits, hence the two-byte record expected below.
    defs.push_back(table);
    std::vector<Gdb::Weight_codec> codecs;
    ASSERT_EQ(Gdb::Weight_codec::populate_weight_codecs(defs, codecs), 2);
    EXPECT_EQ(codecs[6].position, 0);
    EXPECT_EQ(codecs[6].low_mask, 0x40);
    const Gdb::Weight_codec& index = codecs[7];
    // The index starts in byte 0 at bit 7. The low mask keeps that one bit and the high mask all
    // eight bits of the next byte, which makes nine.
    EXPECT_EQ(index.position, 0);
    EXPECT_EQ(index.shift, 7);
    EXPECT_EQ(index.low_mask, 0x80);
    EXPECT_EQ(index.high_mask, 0xFF);
    for (std::uint32_t value : { 0u, 1u, 300u, 511u }) {
        // The lowest bit of the value goes to bit 7 of the first byte and the rest to the second.
        // For 300 the bytes are 0x55 and 150, which decode to 150 * 2 + 0 = 300 and so to table
        // value 1300. The 0x55 sets bits 0, 2, 4 and 6, so a boolean leaking into the index, or
        // the reverse, would show.
        const std::uint8_t record[2] = { std::uint8_t((value & 1) << 7 | 0x55), std::uint8_t(value >> 1) };
        EXPECT_EQ(index.decode_int(record), std::int32_t(1000 + value));
        EXPECT_EQ(codecs[0].decode_bool(record), true);
        EXPECT_EQ(codecs[1].decode_bool(record), false);
    }
}

TEST(Weight_codec, scaled_half_and_linear_codes)
{
    Gdb::Scaled_half_codec half;
    half.set_max(1000); // 0.977 · 2^10: bias -5
    EXPECT_EQ(half.bias(), -5);
    EXPECT_EQ(half.decode(0x00, 0x00), 0.0);
    EXPECT_EQ(half.decode(0xFF, 0xFF), -1.0);
    // The low byte comes first, so this is code 0x1000, the first above the twelve low bits, and
    // the next line tests its neighbour 0x0FFF. The highest code, 0xFFFF, is taken by -1, so
    // 0xFFFE is the one that must still reach the maximum.
    EXPECT_EQ(half.decode(0x00, 0x10), std::ldexp(1.0, -5));
    EXPECT_LT(half.decode(0xFF, 0x0F), std::ldexp(1.0, -5));
    EXPECT_GE(half.decode(0xFE, 0xFF), 1000.0);
    // Reuses the same object, so this also shows that the earlier bias of -5 does not survive a
    // new maximum.
    half.set_max(0);
    EXPECT_EQ(half.bias(), 0);
    EXPECT_EQ(half.factor(), 1.0);

    Gdb::Weight_def flat;
    flat.type = 4;
    flat.hint = 3;
    flat.count = 2;
    // Minimum and maximum are equal, so the span is zero, yet the kind stays linear with two bytes
    // instead of turning into a constant.
    flat.doubles = { 7.5, 7.5 };
    std::vector<Gdb::Weight_codec> codecs;
    ASSERT_EQ(Gdb::Weight_codec::populate_weight_codecs({ flat }, codecs), 2);
    EXPECT_EQ(codecs[0].kind, Gdb::Weight_codec::linear);
    // Low byte first, the code is 5 + 1 * 256 = 261. With a zero span each code step counts as 1,
    // giving 7.5 + 261.
    const std::uint8_t record[2] = { 5, 1 };
    EXPECT_EQ(codecs[0].decode_double(record), 7.5 + 261);
}

TEST(Weight_codec, an_all_constant_record_set_takes_no_room_and_reads_nothing)
{
    const std::vector<Weight_values> weights
        = { { 1, -1, std::vector<double>(5, 0) }, { 2, -1, std::vector<double>(5, 300) }, { 0, -1, {} } };
    Opened opened({ weights[0], weights[1], { 0, -1, std::vector<double>(5, 0) } }, 5, "constant");
    EXPECT_EQ(opened.schema.junction_record_size, 0);
    // With a record size of zero this section stays closed. The reads below still succeed, so
    // their values come from the weight definitions and not from a record.
    EXPECT_FALSE(opened.sections[2].is_open());
    Gdb::Network_index index(opened.schema, opened.sections);
    EXPECT_FALSE(index.get_junction_bool(5, 0));
    EXPECT_EQ(index.get_edge_int(1, 1), 300);
}

TEST(Weight_codec, undecodable_definitions_are_refused)
{
    // The low three bits of the first byte hold the type and the hint starts at bit 3. Codes 5 to
    // 7 still fit those bits but name no type, and one byte is enough to have them refused.
    for (std::uint8_t type : { 5, 6, 7 }) {
        const std::uint8_t bytes[1] = { type };
        try {
            Gdb::Weight_def::decode(bytes, 1);
            ADD_FAILURE() << int(type);
        } catch (const Common::Invalid_argument_exception& caught) {
            EXPECT_EQ(caught.message(), "Weight_def::decode_type");
            EXPECT_EQ(caught.facility(), 6);
        }
    }
    // Integer set claiming 3 values with bytes for 2; a set with none; a range
    // without its maximum.
    const std::vector<std::vector<std::uint8_t>> refused = {
        { 2 | 1 << 3, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0 },
        { 2 | 1 << 3, 0, 0, 0, 0 },
        { 3 | 2 << 3, 0, 0, 0, 0 },
        { 2, 1, 0, 0, 0, 9, 0, 0, 0 },
        { 4 | 2 << 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
        {},
    };
    for (const auto& bytes : refused) {
        try {
            // Both calls share the try block because either may detect the damage; the expected
            // message is the same for both. The empty entry may pass a null pointer with length 0,
            // so it has to be refused by its length.
            const Gdb::Weight_def def = Gdb::Weight_def::decode(bytes.data(), std::int64_t(bytes.size()));
            std::vector<Gdb::Weight_codec> codecs;
            Gdb::Weight_codec::populate_weight_codecs({ def }, codecs);
            ADD_FAILURE() << bytes.size();
        } catch (const Gdb::Transportation_network_corrupt_exception& caught) {
            EXPECT_EQ(caught.message(), "Weight_codec::populate_weight_codecs");
        }
    }
}

TEST(Weight_codec, accessors_refuse_elements_weights_and_families_out_of_range)
{
    Opened opened({ { 2, -1, { 1, 2, 3 } }, { 4, 0, { 0.5, 1, 2 } } }, 3, "misuse");
    Gdb::Network_index index(opened.schema, opened.sections);
    EXPECT_EQ(index.get_edge_int(3, 0), 3);
    EXPECT_EQ(index.get_turn_double(2, 1), 1.0);
    // The unary plus turns each lambda into a plain function pointer; without it the four would
    // have different types and could not share one braced list. With three elements and two
    // weights, they try eid 0, eid 4, weight 2, and a double read of an integer weight.
    for (auto call : { +[](Gdb::Network_index& i) { i.get_edge_int(0, 0); },
             +[](Gdb::Network_index& i) { i.get_edge_int(4, 0); }, +[](Gdb::Network_index& i) { i.get_edge_int(1, 2); },
             +[](Gdb::Network_index& i) { i.get_edge_double(1, 0); } }) {
        EXPECT_THROW(call(index), Common::Invalid_argument_exception);
    }
}

} // namespace Weight_codec_test
