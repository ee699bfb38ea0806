/*
 * Pins down what the geometry kinds share: type codes, creation by code, the change counter,
 * vertex descriptions and the hash. Descriptions are shared objects compared by address, and the
 * tests release those they fetched once the last comparison is done. The change counter moves only
 * when it is read after a change, so the order of reads and writes in these tests matters.
 */
#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/state_flag.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/operators/create_geometry.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Geometry_base_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;

// A type code contains the bits of its kinds, so a bitwise AND answers whether a type belongs to a
// kind.
TEST(Geometry_base, type_codes_and_kind_bits)
{
    EXPECT_EQ(Geometry_type::Line & Geometry_kind::segment, Geometry_kind::segment);
    EXPECT_EQ(Geometry_type::Polygon & Geometry_kind::multi_path, Geometry_kind::multi_path);
    EXPECT_EQ(Geometry_type::Envelope & Geometry_kind::area, Geometry_kind::area);
    EXPECT_EQ(Geometry_type::Multi_point & Geometry_kind::point_like, Geometry_kind::point_like);
    EXPECT_EQ(Geometry_type::Point & Geometry_kind::linear_or_area, 0);
}

TEST(Geometry_base, create_geometry_makes_every_kind_but_curves)
{
    auto point = create_geometry(Geometry_type::Point, nullptr);
    EXPECT_EQ(point->get_type(), 513);
    EXPECT_TRUE(point->is_empty());
    // A null description selects the default one; mask 1 means position only.
    EXPECT_EQ(point->get_description()->get_mask(), 1);

    const Vertex_description* xyz = get_default_vertex_description_3D();
    auto envelope = create_geometry(Geometry_type::Envelope, xyz);
    EXPECT_EQ(envelope->get_type(), 3077);
    EXPECT_EQ(envelope->get_dimension(), 2);
    EXPECT_EQ(envelope->get_description(), xyz);

    for (int type : { 8710, 25607, 27656 }) {
        auto made = create_geometry(type, xyz);
        EXPECT_EQ(made->get_type(), type);
        EXPECT_EQ(made->get_description(), xyz) << type;
        EXPECT_TRUE(made->is_empty()) << type;
        if (type & Geometry_kind::multi_vertex) {
            // The implementation must be a separate object behind the public geometry.
            EXPECT_NE(made->get_impl(), made.get()) << "a public geometry, not an implementation";
        }
        EXPECT_EQ(create_geometry(type, nullptr)->get_description()->get_mask(), 1) << type;
    }
    // Gives back the reference from the fetch above and must follow the last use of xyz.
    release_vertex_description(xyz);

    // The curve codes 5123 and 5124 are refused just like the unknown codes 0 and 12345.
    for (int type : { 5123, 5124, 0, 12345 }) {
        try {
            create_geometry(type, nullptr);
            ADD_FAILURE() << type;
        } catch (const Invalid_argument_exception& e) {
            EXPECT_EQ(e.message(), "") << type;
        }
    }
}

TEST(Geometry_base, touch_arithmetic_is_unsigned_and_wraps)
{
    std::uint32_t flag = 0x7FFFFFFF;
    // Touching an unmarked flag advances the count and sets the top bit, in effect adding
    // 0x80000001. From 0x7FFFFFFF the sum is 0x100000000, which wraps to 0; signed arithmetic
    // would overflow.
    EXPECT_EQ(touch_state_flag(flag), 0);
    EXPECT_EQ(read_state_flag(flag), 0);
    EXPECT_EQ(touch_state_flag(flag), static_cast<int>(0x80000001u));
    EXPECT_EQ(touch_state_flag(flag), static_cast<int>(0x80000001u)); // already marked
    // Reading removes the mark and leaves the count, 1, so the next touch can advance it again.
    EXPECT_EQ(read_state_flag(flag), 1);
}

TEST(Geometry_base, state_flag_advances_once_per_run_of_changes)
{
    Point p(1, 2);
    EXPECT_EQ(p.get_state_flag(), 1);
    p.set_xy(3, 4);
    p.set_xy(3, 4);
    // Two changes without a read between them count once; the read here lets the next change count
    // again.
    EXPECT_EQ(p.get_state_flag(), 2);
    for (int i = 0; i < 10; ++i)
        p.set_x(i);
    EXPECT_EQ(p.get_state_flag(), 3);
    EXPECT_EQ(p.get_state_flag(), 3);
    EXPECT_EQ(Point().get_state_flag(), 0);
    // Building an envelope from coordinates does not touch the flag, while a point built from
    // coordinates starts at 1.
    EXPECT_EQ(Envelope(0, 0, 1, 1).get_state_flag(), 0);
}

TEST(Geometry_base, description_slots)
{
    Point p(1, 2);
    // Settles the flag, so that adding z afterwards counts as a new change.
    p.get_state_flag();
    p.add_attribute(Semantics::z);
    const Vertex_description* xyz = get_default_vertex_description_3D();
    EXPECT_EQ(p.get_description(), xyz);
    const int flag = p.get_state_flag();
    p.add_attribute(Semantics::z); // already there: nothing, not even a touch
    EXPECT_EQ(p.get_state_flag(), flag);
    const Vertex_description* xy = get_default_vertex_description();
    p.merge_vertex_description(xy); // a subset
    EXPECT_EQ(p.get_description(), xyz);
    EXPECT_EQ(p.get_state_flag(), flag);
    p.add_attribute(Semantics::m);
    EXPECT_TRUE(std::isnan(p.get_m()));
    EXPECT_EQ(p.get_z(), 0.0);
    p.drop_attribute(Semantics::position); // position is never dropped
    EXPECT_TRUE(p.has_attribute(Semantics::position));
    p.drop_attribute(Semantics::z);
    // Mask 5 is position (1) plus m (4); dropping z cleared the 2.
    EXPECT_EQ(p.get_description()->get_mask(), 5);
    p.drop_all_attributes();
    EXPECT_EQ(p.get_description(), xy);
    EXPECT_TRUE(p.attribute_values().empty());
    release_vertex_description(xy);
    release_vertex_description(xyz);
}

// Folds the two 32-bit halves of a double together, with memcpy reading the bits without breaking
// the aliasing rules. 1.0 is 0x3FF0000000000000 and gives 0x3FF00000.
std::uint32_t word_hash(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return std::uint32_t(bits) ^ std::uint32_t(bits >> 32);
}

// An independent statement of the hash rule: start from the mask, XOR in each value and clear the
// sign bit so the int is not negative. For mask 1 with 1.0 and 2.0, 1 becomes 0x3FF00001 and then
// 0x7FF00001. XOR makes the order of the values irrelevant.
int formula(int mask, std::initializer_list<double> values)
{
    std::uint32_t h = std::uint32_t(mask);
    for (double v : values)
        h = (h ^ word_hash(v)) & 0x7FFFFFFFu;
    return int(h);
}

TEST(Geometry_base, hash_rule_of_simple_geometries)
{
    // Empty geometries hash to their mask alone; the coordinates do not enter.
    EXPECT_EQ(Point().hash(), 1);
    EXPECT_EQ(Point(1, 2).hash(), formula(1, { 1.0, 2.0 }));
    Point with_m(1, 2);
    with_m.set_m(7.5);
    EXPECT_EQ(with_m.hash(), formula(5, { 1.0, 2.0, 7.5 }));
    Envelope e(0, 1, 2, 3);
    e.set_interval(Semantics::m, 0, 4, 9);
    EXPECT_EQ(e.hash(), formula(5, { 0.0, 1.0, 2.0, 3.0, 4.0, 9.0 }));
    EXPECT_EQ(Envelope().hash(), 1);
}

} // namespace Geometry_base_test
