// The overlay operators beside GEOS's overlay on random pairs on an integer
// grid, where edges and vertices are shared as often as not; the oracle is
// linked into this test only. Results are measured as point sets, as the data
// suite measures them.
#include "geometry/operators/difference/Operator_difference.h"
#include "geometry/operators/difference/Operator_symmetric_difference.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/operators/union/Operator_union.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/xml_runner/point_set_comparison.h"
#include "support/Geos_context.h"
#include "support/Grid_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace overlay_operators_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

using Operand = std::shared_ptr<Geometry>;
using Geos_overlay = GEOSGeometry* (*)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*);

// An operand's text, and whether the engine takes its rectangle as an
// Envelope.
struct Operand_text
{
    std::string wkt;
    // When set, the text must describe an axis-parallel rectangle, since the engine operand keeps
    // nothing but its bounds.
    bool envelope = false;
};

Operand engine_operand(const Operand_text& text)
{
    Operand g = read_xml_operand(text.wkt);
    if (!text.envelope)
        return g;
    // The rectangle and its bounding box cover the same points, so GEOS can go on reading the text
    // while the engine works on an Envelope.
    Envelope_2D box;
    g->query_envelope_2D(box);
    return std::make_shared<Envelope>(box);
}

// Flattens g recursively into its non-empty single geometries. A negative dimension keeps them
// all; otherwise only those of that dimension are kept. The caller owns the clones appended to
// atoms.
void collect_atoms(GEOSContextHandle_t context, const GEOSGeometry* g, int dimension, std::vector<GEOSGeometry*>& atoms)
{
    if (GEOSisEmpty_r(context, g) == 1)
        return;
    // GEOS numbers the multi types and the collection after point, line, ring and polygon, so this
    // test separates containers from single geometries. Nested containers are handled by the
    // recursion.
    if (GEOSGeomTypeId_r(context, g) >= GEOS_MULTIPOINT) {
        for (int i = 0, n = GEOSGetNumGeometries_r(context, g); i < n; ++i)
            collect_atoms(context, GEOSGetGeometryN_r(context, g, i), dimension, atoms);
        return;
    }
    // A member obtained from a container still belongs to that container, so it is cloned before
    // being handed on.
    if (dimension < 0 || GEOSGeom_getDimensions_r(context, g) == dimension)
        atoms.push_back(GEOSGeom_clone_r(context, g));
}

// GEOS's overlay of the two texts, as text: all of it, or only its parts of
// one dimension.
std::string peer(
    GEOSContextHandle_t context, Geos_overlay overlay, const std::string& a, const std::string& b, int dimension = -1)
{
    GEOSWKTReader* reader = GEOSWKTReader_create_r(context);
    GEOSGeometry* ga = GEOSWKTReader_read_r(context, reader, a.c_str());
    GEOSGeometry* gb = GEOSWKTReader_read_r(context, reader, b.c_str());
    // The parsed geometries do not depend on the reader and outlive it.
    GEOSWKTReader_destroy_r(context, reader);
    GEOSGeometry* result = overlay(context, ga, gb);
    std::vector<GEOSGeometry*> atoms;
    collect_atoms(context, result, dimension, atoms);
    // The collection takes ownership of the atoms, though not of the array, so destroying chosen
    // frees them and they must not be destroyed one by one. With no atoms it is an empty
    // collection, which is how an empty overlay is written.
    GEOSGeometry* chosen
        = GEOSGeom_createCollection_r(context, GEOS_GEOMETRYCOLLECTION, atoms.data(), unsigned(atoms.size()));
    GEOSWKTWriter* writer = GEOSWKTWriter_create_r(context);
    char* text = GEOSWKTWriter_write_r(context, writer, chosen);
    // The buffer belongs to GEOS, so the text is copied before it is released.
    std::string out(text);
    GEOSFree_r(context, text);
    GEOSWKTWriter_destroy_r(context, writer);
    for (GEOSGeometry* g : { ga, gb, result, chosen })
        GEOSGeom_destroy_r(context, g);
    return out;
}

// One pair can yield several geometries, for instance when the mask asks for results by dimension,
// so the cursor is drained and the parts are later compared together as one point set.
std::vector<Operand> intersection_parts(const Operand& a, const Operand& b, int mask)
{
    auto cursor = Operator_intersection::local()->execute(std::make_shared<Simple_geometry_cursor>(a),
        std::make_shared<Simple_geometry_cursor>(b), nullptr, nullptr, mask);
    std::vector<Operand> parts;
    while (auto part = cursor->next())
        parts.push_back(std::move(part));
    return parts;
}

// The overlays of one pair, each beside the peer's; degree -1 leaves the
// operands without accelerators.
void expect_overlays_agree(
    GEOSContextHandle_t context, const Operand_text& a_text, const Operand_text& b_text, int degree)
{
    const Operand a = engine_operand(a_text);
    const Operand b = engine_operand(b_text);
    // Done before the first overlay, because the same two objects serve all the checks below. The
    // intersection operator builds the accelerators, and the difference, symmetric difference and
    // union then run on operands that carry them.
    if (degree >= 0) {
        Operator_intersection::local()->accelerate_geometry(*a, nullptr, degree);
        Operator_intersection::local()->accelerate_geometry(*b, nullptr, degree);
    }
    const std::string& at = a_text.wkt;
    const std::string& bt = b_text.wkt;
    // Names the texts, the envelope flags and the degree, so that a failure in a random run can be
    // traced to its pair.
    const std::string pair = at + (a_text.envelope ? " (envelope)" : "") + " and " + bt
        + (b_text.envelope ? " (envelope)" : "") + " at degree " + std::to_string(degree);
    std::string why;

    // With mask 7 the engine is compared with the full GEOS result, including lower-dimensional
    // leftovers such as a point where two polygons touch.
    EXPECT_TRUE(same_point_set(intersection_parts(a, b, 7), peer(context, GEOSIntersection_r, at, bt), why))
        << "intersection by dimension of " << pair << ": " << why;
    // With mask -1 only parts of the lower operand dimension are expected. Two polygons sharing
    // just an edge give a line in GEOS, dimension 1 against min(2, 2) = 2, so the peer's text
    // becomes an empty collection and the engine must return no points either.
    const int natural = std::min(a->get_dimension(), b->get_dimension());
    EXPECT_TRUE(same_point_set(intersection_parts(a, b, -1), peer(context, GEOSIntersection_r, at, bt, natural), why))
        << "intersection of " << pair << ": " << why;

    const auto& difference = *Operator_difference::local();
    EXPECT_TRUE(
        same_point_set({ difference.execute(a, b, nullptr, nullptr) }, peer(context, GEOSDifference_r, at, bt), why))
        << "difference of " << pair << ": " << why;
    // Difference depends on operand order, so both sides are swapped together.
    EXPECT_TRUE(
        same_point_set({ difference.execute(b, a, nullptr, nullptr) }, peer(context, GEOSDifference_r, bt, at), why))
        << "difference of the reversed " << pair << ": " << why;

    // The last two overlays are compared only for operands of equal dimension: a polygon with an
    // envelope goes on, as does a point with a multipoint, while a line with a polygon stops here.
    if (a->get_dimension() != b->get_dimension())
        return;
    EXPECT_TRUE(same_point_set({ Operator_symmetric_difference::local()->execute(a, b, nullptr, nullptr) },
        peer(context, GEOSSymDifference_r, at, bt), why))
        << "symmetric difference of " << pair << ": " << why;
    EXPECT_TRUE(same_point_set(
        { Operator_union::local()->execute(a, b, nullptr, nullptr) }, peer(context, GEOSUnion_r, at, bt), why))
        << "union of " << pair << ": " << why;
}

TEST(Overlay_operators_oracle, random_grid_pairs_agree_with_the_peer_with_and_without_accelerators)
{
    // Declared before the shapes, which are given its context, so it is destroyed after them.
    Geos_context geos;
    Grid_shapes shapes(geos.get(), 7306);
    for (int trial = 0; trial < 25; ++trial) {
        const Operand_text polygon_a { shapes.polygon() };
        const Operand_text polygon_b { shapes.polygon() };
        const Operand_text line_a { shapes.polyline() };
        const Operand_text line_b { shapes.polyline() };
        const Operand_text points_a { shapes.multi_point() };
        const Operand_text points_b { shapes.multi_point() };
        const Operand_text point { shapes.point() };
        const Operand_text envelope { shapes.rectangle(), true };
        // Operands of the same and of different dimension, with the higher dimension on either
        // side and the envelope in both positions.
        const Operand_text pairs[][2] = {
            { polygon_a, polygon_b },
            { line_a, polygon_b },
            { polygon_a, line_b },
            { line_a, line_b },
            { points_a, polygon_b },
            { points_a, line_b },
            { points_a, points_b },
            { point, polygon_a },
            { point, line_a },
            { point, points_a },
            { envelope, polygon_b },
            { line_a, envelope },
            { points_a, envelope },
            { point, envelope },
        };
        // The operands are built anew from their texts inside the call, so accelerators of one
        // degree do not carry over to the next. In all 25 trials x 14 pairs x 4 degrees = 1400
        // comparisons run.
        for (const auto& pair : pairs)
            for (int degree = -1; degree <= 2; ++degree)
                expect_overlays_agree(geos.get(), pair[0], pair[1], degree);
    }
}

// Squares and triangles overlapping in a 30 x 30 field, all merged by one
// union cursor, beside GEOS's unary union of the same shapes.
TEST(Overlay_operators_oracle, the_union_cursor_over_a_thousand_shapes_equals_the_peers_unary_union)
{
    // The fixed seed repeats the same shapes from run to run with a given standard library; the
    // distribution's algorithm may differ between libraries.
    std::mt19937_64 random(7307);
    const auto integer = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Operand> shapes;
    std::string collection = "GEOMETRYCOLLECTION (";
    for (int i = 0; i < 1000; ++i) {
        // Drawn in separate statements so that the order of the draws is fixed; changing it would
        // change all the shapes that follow.
        const int x = integer(0, 30);
        const int y = integer(0, 30);
        const int s = integer(1, 4);
        std::string ring;
        // Even indices give a square of side s: x = 3, y = 4, s = 2 becomes 3 4, 3 6, 5 6, 5 4,
        // closed by repeating 3 4.
        if (i % 2 == 0) {
            ring = std::to_string(x) + " " + std::to_string(y) + ", " + std::to_string(x) + " " + std::to_string(y + s)
                + ", " + std::to_string(x + s) + " " + std::to_string(y + s) + ", " + std::to_string(x + s) + " "
                + std::to_string(y) + ", " + std::to_string(x) + " " + std::to_string(y);
        } else {
            // Odd indices give a triangle with base and height 2 * s: the same numbers become 3 4,
            // 5 8, 7 4, 3 4. With x or y at 30 and s at 4 it reaches 38, since the drawn range
            // limits only the lower left corner.
            ring = std::to_string(x) + " " + std::to_string(y) + ", " + std::to_string(x + s) + " "
                + std::to_string(y + 2 * s) + ", " + std::to_string(x + 2 * s) + " " + std::to_string(y) + ", "
                + std::to_string(x) + " " + std::to_string(y);
        }
        const std::string text = "POLYGON ((" + ring + "))";
        // Both engines read the same text: here as one operand, below as a member of the
        // collection.
        shapes.push_back(read_xml_operand(text));
        collection += (i ? ", " : "") + text;
    }
    collection += ")";

    auto cursor = Operator_union::local()->execute(
        std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(shapes)), nullptr, nullptr);
    // A single geometry must hold the union of all the inputs, and the cursor must then be
    // exhausted.
    const Operand merged = cursor->next();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(cursor->next(), nullptr);

    Geos_context geos;
    GEOSWKTReader* reader = GEOSWKTReader_create_r(geos.get());
    GEOSGeometry* all = GEOSWKTReader_read_r(geos.get(), reader, collection.c_str());
    GEOSWKTReader_destroy_r(geos.get(), reader);
    // The members overlap, and unary union dissolves them into one result, which matches what the
    // cursor was asked to do. It is a new geometry, so it and the collection are destroyed
    // separately.
    GEOSGeometry* united = GEOSUnaryUnion_r(geos.get(), all);
    GEOSWKTWriter* writer = GEOSWKTWriter_create_r(geos.get());
    char* text = GEOSWKTWriter_write_r(geos.get(), writer, united);
    const std::string expected(text);
    GEOSFree_r(geos.get(), text);
    GEOSWKTWriter_destroy_r(geos.get(), writer);
    GEOSGeom_destroy_r(geos.get(), united);
    GEOSGeom_destroy_r(geos.get(), all);

    std::string why;
    EXPECT_TRUE(same_point_set({ merged }, expected, why)) << why;
}

} // namespace overlay_operators_geos_oracle_test
