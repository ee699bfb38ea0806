// The literal and property tables of CIM symbol JSON, in full: the four
// property tables as their rows read (ids, keys, kinds, literals and each
// enumeration's default), and the literal tables of layers, patterns and
// markers with their reading and writing defaults.

#include "cim_rasterizer/json/Cim_literal_table.h"
#include "cim_rasterizer/json/property_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cim_json_tables_test {

namespace Cim = Vexa_runtimecore::Cim_rasterizer;
namespace Common = Vexa_runtimecore::Common;

// Gives the kind part of an expected row, such as "integer" or "number 4". The class comes in
// along with the property because an enumeration's literals are looked up by both. The switch has
// no default label, so a kind without a case falls through to the "?" at the end.
std::string kind_text(const Common::Cim_class_info& type, const Common::Cim_property_info& property)
{
    switch (property.value_kind) {
    case Common::Cim_value_kind::boolean:
        return "boolean";
    case Common::Cim_value_kind::integer:
        return "integer";
    case Common::Cim_value_kind::enumeration: {
        // The key alone does not settle the literals: "method" means Mitered, Bevelled, Rounded or
        // TrueBuffer in the donut effect, but ClosePath, ConvexHull or RectangularBox in the
        // enclosing polygon.
        const Cim::Cim_literal_table table = Cim::property_literals(type, property);
        std::string text = "enumeration: ";
        // A literal table carries no count; an entry with a null name ends it. The loop relies on
        // that entry, and a table without one would be read past its end. Comparing with the first
        // entry keeps the separator off the front of the list.
        for (const auto* literal = table.literals; literal->name != nullptr; ++literal)
            text += std::string(literal == table.literals ? "" : ", ") + literal->name + "="
                + std::to_string(literal->value);
        // The default is printed as a number, not as a literal, because a value need not name one
        // literal: all four gridType literals are 0.
        return text + "; default " + std::to_string(table.default_value);
    }
    // Positions, lengths and angles are all numbers in JSON. The digits 3, 4 and 5 keep them apart
    // in the row text, so a length that turns into an angle in the table fails the comparison.
    case Common::Cim_value_kind::position:
        return "number 3";
    case Common::Cim_value_kind::length:
        return "number 4";
    case Common::Cim_value_kind::angle:
        return "number 5";
    case Common::Cim_value_kind::text:
        return "string";
    case Common::Cim_value_kind::number_list:
        return "array of numbers";
    }
    // No expected row holds a "?", so a kind that was added without a case above makes the table
    // comparison fail instead of passing unnoticed.
    return "?";
}

// Flattens a class table into one string per class: kind code, class name, then the properties as
// "name (id, kind)" joined by "; ". The buffer effect, for example, becomes "12
// CIMGeometricEffectBuffer size (0, number 4)". Rows and properties keep the table's order, so the
// order is tested as well as the content.
std::vector<std::string> rows_of(Common::Cim_class_table table)
{
    std::vector<std::string> rows;
    // Class and property tables are walked by their stored counts, unlike the literal tables with
    // their null end. A count that is too small shows up as missing rows or properties.
    for (int i = 0; i < table.count; ++i) {
        const Common::Cim_class_info& type = table.first[i];
        std::string row = std::to_string(type.kind_code) + " " + type.class_name;
        for (int p = 0; p < type.property_count; ++p) {
            const Common::Cim_property_info& property = type.properties[p];
            row += std::string(p == 0 ? " " : "; ") + property.name + " (" + std::to_string(property.slot) + ", "
                + kind_text(type, property) + ")";
        }
        rows.push_back(row);
    }
    return rows;
}

// Whole vectors are compared, so a row that is missing, added, moved or changed fails. A change to
// a property table therefore needs the same change in the text here.
TEST(Cim_json_tables, the_four_property_tables_hold_every_row_in_order)
{
    // The order is neither by id nor by literal value: the dash row starts with id 3 and lists
    // HalfGap=3 before FullPattern=2. Code 20 stands on two classes, whose id 1 is joinStyle in
    // one and method in the other; the values still agree, with 0 for mitre, 1 for bevel and 2 for
    // round. Two keys may also have the same literals but different ids, as lineDashEnding (1) and
    // controlPointEnding (-1) do.
    const std::vector<std::string> effects = {
        R"(10 CIMGeometricEffectAddControlPoints angleTolerance (0, number 5))",
        R"(11 CIMGeometricEffectArrow geometricEffectArrowType (0, enumeration: OpenEnded=0, Block=1, Crossed=2; default 0); width (1, number 4))",
        R"(12 CIMGeometricEffectBuffer size (0, number 4))",
        R"(13 CIMGeometricEffectCutCurve beginCut (0, number 4); endCut (1, number 4); invert (2, boolean))",
        R"(14 CIMGeometricEffectDashes customEndingOffset (3, number 4); dashTemplate (0, array of numbers); lineDashEnding (1, enumeration: NoConstraint=0, HalfPattern=1, HalfGap=3, FullPattern=2, FullGap=4, Custom=5; default 0); offsetAlongLine (2, number 4); controlPointEnding (-1, enumeration: NoConstraint=0, HalfPattern=1, HalfGap=3, FullPattern=2, FullGap=4, Custom=5; default 0))",
        R"(15 CIMGeometricEffectDonut width (0, number 4); method (2, enumeration: Mitered=0, Bevelled=1, Rounded=2, TrueBuffer=3; default 0); simplifyGeometries (1, boolean))",
        R"(16 CIMGeometricEffectEnclosingPolygon method (0, enumeration: ClosePath=0, ConvexHull=1, RectangularBox=2; default 0))",
        R"(18 CIMGeometricEffectJog length (0, number 4); position (2, number 3); angle (1, number 5))",
        R"(19 CIMGeometricEffectMove xOffset (0, number 4); yOffset (1, number 4))",
        R"(20 CIMGeometricEffectOffset joinStyle (1, enumeration: Miter=0, Round=2, Bevel=1; default 0); offset (0, number 4))",
        R"(20 CIMGeometricEffectOffsetCurve count (4, integer); method (1, enumeration: Mitered=0, Bevelled=1, Rounded=2, Square=3; default 0); offset (0, number 4); option (3, enumeration: Fast=0, Accurate=1; default 0))",
        R"(24 CIMGeometricEffectReverse reverse (0, boolean))",
        R"(25 CIMGeometricEffectRotate angle (0, number 5))",
        R"(30 CIMGeometricEffectTaperedPolygon fromWidth (0, number 4); toWidth (1, number 4); length (2, number 4))",
        R"(31 CIMGeometricEffectWave amplitude (1, number 4); period (0, number 4); seed (3, integer); waveform (2, enumeration: Sinus=0, Square=1, Triangle=2, Random=3; default 0))",
    };
    // Id -1 can occur several times in one class, so it does not identify a property; the other
    // ids are unique within their row. The same key may have a real id in one class and -1 in
    // another: "offset" is 6 in row 100 but -1 in row 101. NoConstraint is 3 here and also the
    // default, while the dash effect above gives it 0. Row 103 follows row 106, so the table is
    // not sorted by code.
    const std::vector<std::string> marker_placements = {
        R"(100 CIMPointSymbolPlacementAlongLineSameSize angleToLine (3, boolean); offset (6, number 4); controlPointPlacement (2, enumeration: NoConstraint=3, WithMarkers=0, WithFullGap=1, WithHalfGap=2, Custom=4; default 3); customEndingOffset (5, number 4); endings (1, enumeration: NoConstraint=3, WithMarkers=0, WithFullGap=1, WithHalfGap=2, Custom=4; default 3); offsetAlongLine (4, number 4); placementTemplate (0, array of numbers))",
        R"(101 CIMPointSymbolPlacementAtExtremities offsetAlongLine (1, number 4); extremityPlacement (0, enumeration: Both=0, JustBegin=1, JustEnd=2, None=3; default 0); angleToLine (2, boolean); offset (-1, number 4))",
        R"(102 CIMPointSymbolPlacementDecorations beginPosition (1, number 4); endPosition (2, number 4); flipAll (3, boolean); flipFirst (4, boolean); angleToLine (5, boolean); offset (6, number 4); endMarkersAdjustment (-1, enumeration: Manual=0, Automatic=1; default 0); positionArray (7, array of numbers); decorateSubPartsOfMultiPartGeom (-1, boolean); positionAsRatio (9, boolean))",
        R"(104 CIMPointSymbolPlacementOnLine startPointOffset (0, number 4); relativeTo (1, enumeration: LineMiddle=0, LineBeginning=1, LineEnd=2; default 0); angleToLine (2, boolean); offset (-1, number 4))",
        R"(106 CIMPointSymbolPlacementOnVertices placeOnControlPoints (1, boolean); placeOnEndPoints (0, boolean); placeOnRegularVertices (2, boolean); angleToLine (3, boolean); offset (-1, number 4))",
        R"(103 CIMFillPlacementInsidePolygon stepX (0, number 4); stepY (1, number 4); gridAngle (2, number 5); gridType (-1, enumeration: Fixed=0, RandomNormal=0, RandomUniform=0, RandomFixedQuantity=0; default 0); shiftOddRows (3, boolean); offsetX (4, number 4); offsetY (5, number 4); seed (-1, integer); stdDeviationX (-1, number 4); stdDeviationY (-1, number 4); clipping (6, enumeration: ClipAtBoundary=0, DoNotTouchBoundary=1, DoNotClip=2, RemoveIfCenterOutsideBoundary=3; default 0))",
        R"(107 CIMFillPlacementPolygonCenter method (2, enumeration: PolygonCenter=0, BoundingBoxCenter=0, FitInBounds=1, LabelPoint=1; default 0); offsetX (0, number 4); offsetY (1, number 4); clipping (3, enumeration: ClipAtBoundary=0, DoNotTouchBoundary=1, DoNotClip=2, RemoveIfCenterOutsideBoundary=3; default 0))",
    };
    // These ids and values are the ones that the label placement test expects in its property
    // texts. There "0=4" on a type 200 placement is method east, and "6=2" on type 201 is the unit
    // pt. Several defaults are not 0, such as centered for a point's method and above_right for an
    // area's external zone.
    const std::vector<std::string> text_placements = {
        R"(200 point method (0, enumeration: around=0, centered=1, north=2, northeast=3, east=4, southeast=5, south=6, southwest=7, west=8, northwest=9; default 1); offset (1, number 4))",
        R"(201 line method (0, enumeration: horizontal=0, straight=1, curved=2, perpendicular=3; default 1); centered (1, boolean); offset (2, number 4); multipart_option (3, enumeration: one_per_feature=0, one_per_part=1, one_per_segment=2; default 0); offset_along_method (4, enumeration: best=0, before_start=1, from_start=2, from_end=3, after_end=4; default 0); offset_along (5, number 3); offset_along_unit (6, enumeration: mm=0, in=1, pt=2, %=3; default 2); constraint_offset (7, enumeration: no_constraint=0, above_line=1, below_line=2, left_of_line=3, right_of_line=4; default 0); use_line_direction (8, boolean); repeat_label (9, boolean); min_repeat_interval (10, number 3))",
        R"(202 area method (0, enumeration: horizontal=0, straight=1, curved=2, horizontal_around=3, curved_around=4; default 0); external_zone (1, enumeration: above_left=0, above_center=1, above_right=2, center_right=3, below_right=4, below_center=5, below_left=6, center_left=7, center=8; default 2); offset (2, number 4); multipart_option (3, enumeration: one_per_feature=0, one_per_part=1; default 0); avoid_holes (4, boolean); can_place_outside (5, boolean))",
    };
    // The X anchors share the literals and values of the horizontal alignment table in the next
    // test, and the Y anchors those of the vertical one.
    const std::vector<std::string> alignments = {
        R"(300 Anchor srcLayer (0, string); srcAnchorX (1, enumeration: Left=0, Center=1, Right=2, Justify=3; default 0); srcAnchorY (2, enumeration: Top=0, Center=1, Baseline=2, Bottom=3; default 0); dstAnchorX (3, enumeration: Left=0, Center=1, Right=2, Justify=3; default 0); dstAnchorY (4, enumeration: Top=0, Center=1, Baseline=2, Bottom=3; default 0))",
    };
    // EXPECT rather than ASSERT lets the other three tables be compared after one of them differs.
    EXPECT_EQ(rows_of(Cim::effect_descriptors()), effects);
    EXPECT_EQ(rows_of(Cim::marker_placement_descriptors()), marker_placements);
    EXPECT_EQ(rows_of(Cim::text_placement_descriptors()), text_placements);
    EXPECT_EQ(rows_of(Cim::alignment_descriptors()), alignments);
}

// Literal to value with the reading default, value to literal with the
// writing one: the first pair carrying the value, else the default's.
TEST(Cim_json_tables, literal_tables_read_and_write_with_their_defaults)
{
    using Tables = Cim::Cim_literal_tables;
    // One expected literal table. Names, values and order are joined into a single text, so one
    // comparison covers all three. The table is held by reference, not copied.
    struct Table_row
    {
        const Cim::Cim_literal_table& table;
        const char* literals; // "name=value ..." in table order
        int default_value;
    };
    // Gradient methods have two tables, which differ in the words for 1 and 3 (Rectangle and
    // Buffer when writing, Rectangular and Buffered when reading) and in the default (3 against
    // 0). The two cannot be swapped or merged without changing what is read or written.
    const Table_row tables[] = {
        { Tables::cap_style, "Butt=0 Round=1 Square=2 HollowButt=3 HollowFlat=4", 0 },
        { Tables::join_style, "Miter=0 Round=1 Bevel=2", 0 },
        { Tables::stroke_alignment, "Left=0 Light=1 Center=2", 0 },
        { Tables::line_style_3d, "Tube=0 Strip=1 Wall=2", 0 },
        { Tables::horizontal_alignment, "Left=0 Center=1 Right=2 Justify=3", 0 },
        { Tables::vertical_alignment, "Top=0 Center=1 Baseline=2 Bottom=3", 0 },
        { Tables::text_case, "Normal=0 LowerCase=1 Allcaps=2", 0 },
        { Tables::text_direction, "LTR=0 RTL=1", 0 },
        { Tables::gradient_method_written, "Linear=0 Rectangle=1 Circular=2 Buffer=3", 3 },
        { Tables::gradient_method_read, "Linear=0 Rectangular=1 Circular=2 Buffered=3", 0 },
        { Tables::size_units, "Points=0 Relative=1", 0 },
        { Tables::gradient_type, "Discrete=0 Continuous=1", 0 },
        { Tables::texture_filter, "Draft=0 Picture=1 Text=2", 0 },
        { Tables::wrap, "Repeat=0 Clamp=1 Flip=2", 0 },
        { Tables::dominant_size_axis_3d, "Z=0 X=1 Y=2", 0 },
        { Tables::simple_marker_type, "Circle=0 Square=1", 0 },
    };
    for (const Table_row& row : tables) {
        std::string literals;
        // Builds the same "name=value name=value" text as the expected column, again up to the
        // entry with the null name.
        for (const auto* literal = row.table.literals; literal->name != nullptr; ++literal)
            literals += std::string(literals.empty() ? "" : " ") + literal->name + "=" + std::to_string(literal->value);
        EXPECT_EQ(literals, row.literals);
        // The literals are added to the message because all tables pass through this one loop, and
        // a bare number would not tell which of them failed.
        EXPECT_EQ(row.table.default_value, row.default_value) << row.literals;
        // An unknown name must give the table's own default, not a fixed 0:
        // gradient_method_written answers 3 here.
        EXPECT_EQ(Cim::cim_literal_value(row.table, "no such literal"), row.default_value) << row.literals;
    }
    // "Rectangle" belongs to the writing table. The reading table does not hold it, so its default
    // 0 comes back, the value of Linear.
    EXPECT_EQ(Cim::cim_literal_value(Tables::gradient_method_read, "Rectangle"), 0);
    EXPECT_EQ(Cim::cim_literal_value(Tables::gradient_method_read, "Rectangular"), 1);
    EXPECT_STREQ(Cim::cim_literal_name(Tables::gradient_method_written, 1), "Rectangle");
    // No pair carries 9, so the name of the default value 3 is returned. In the cap style check
    // below, 7 falls back to 0 in the same way and gives "Butt".
    EXPECT_STREQ(Cim::cim_literal_name(Tables::gradient_method_written, 9), "Buffer");
    EXPECT_STREQ(Cim::cim_literal_name(Tables::stroke_alignment, 1), "Light");
    EXPECT_STREQ(Cim::cim_literal_name(Tables::cap_style, 7), "Butt");
    EXPECT_EQ(Cim::cim_literal_value(Tables::cap_style, "butt"), 0); // case matters
    // The last pair before the end entry, with a value other than the default, shows that the
    // search reaches the end of the table.
    EXPECT_EQ(Cim::cim_literal_value(Tables::cap_style, "HollowFlat"), 4);
    // A table without its default's literal writes an empty one.
    const Cim::Cim_literal_table no_default { Tables::text_direction.literals, 5 };
    // The look-up misses twice, first for 2 and then for the default 5, as the literals stop at
    // RTL=1. The result is an empty string and not a null pointer, which EXPECT_STREQ would tell
    // apart.
    EXPECT_STREQ(Cim::cim_literal_name(no_default, 2), "");
}

} // namespace cim_json_tables_test
