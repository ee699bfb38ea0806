/*
 * Pins down the class tables that translate between CIM names and numeric codes. A table is
 * searched by class name when reading and by kind code when writing; a property is likewise found
 * by name or by slot, and a literal by text or by value. The cases concentrate on places where the
 * two directions differ, such as two classes with one code or two texts with one value. They also
 * check what a lookup gives on a miss: null for classes and properties, a default for literals.
 */
#include "common/vocabulary/cim_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace cim_tables_test {

namespace Common = Vexa_runtimecore::Common;

// Turns a missing class into an exception that carries its name, so callers can use the reference
// without a null check.
const Common::Cim_class_info& class_named(Common::Cim_class_table table, const char* name)
{
    const Common::Cim_class_info* found = Common::find_cim_class(table, name);
    if (found == nullptr)
        throw std::runtime_error(std::string("no class ") + name);
    return *found;
}

TEST(Cim_tables, tables_have_their_classes_in_order)
{
    EXPECT_EQ(Common::cim_geometric_effect_classes().count, 15);
    EXPECT_EQ(Common::cim_marker_placement_classes().count, 7);
    EXPECT_EQ(Common::cim_text_placement_classes().count, 3);
    EXPECT_EQ(Common::cim_alignment_classes().count, 1);

    // Table order is not numeric order: 103 comes after 106, and 105 is not used. A change that
    // sorts the rows by code would fail here.
    const int placement_codes[] = { 100, 101, 102, 104, 106, 103, 107 };
    const Common::Cim_class_table placements = Common::cim_marker_placement_classes();
    for (int i = 0; i < placements.count; ++i)
        EXPECT_EQ(placements.first[i].kind_code, placement_codes[i]);

    const char* const effects[] = {
        "CIMGeometricEffectAddControlPoints",
        "CIMGeometricEffectArrow",
        "CIMGeometricEffectBuffer",
        "CIMGeometricEffectCutCurve",
        "CIMGeometricEffectDashes",
        "CIMGeometricEffectDonut",
        "CIMGeometricEffectEnclosingPolygon",
        "CIMGeometricEffectJog",
        "CIMGeometricEffectMove",
        "CIMGeometricEffectOffset",
        "CIMGeometricEffectOffsetCurve",
        "CIMGeometricEffectReverse",
        "CIMGeometricEffectRotate",
        "CIMGeometricEffectTaperedPolygon",
        "CIMGeometricEffectWave",
    };
    const Common::Cim_class_table table = Common::cim_geometric_effect_classes();
    for (int i = 0; i < table.count; ++i) {
        // The expected names are in alphabetical order, and the table must list its rows in the
        // same order.
        EXPECT_STREQ(table.first[i].class_name, effects[i]);
        // Every enumeration has a list, nothing else has one.
        const Common::Cim_class_info& cls = table.first[i];
        for (int p = 0; p < cls.property_count; ++p)
            EXPECT_EQ(cls.properties[p].literals != nullptr,
                cls.properties[p].value_kind == Common::Cim_value_kind::enumeration)
                << cls.class_name << "." << cls.properties[p].name;
    }
    // Codes without a class must give null, not a neighbouring row.
    for (const int missing : { 17, 21, 22, 23, 26, 27, 28, 29 })
        EXPECT_EQ(Common::find_cim_class(table, missing), nullptr) << missing;
    EXPECT_EQ(Common::find_cim_class(placements, 105), nullptr);
    EXPECT_EQ(Common::find_cim_class(placements, 108), nullptr);
}

TEST(Cim_tables, offset_curve_reads_as_an_offset_and_writes_back_as_one)
{
    const Common::Cim_class_table effects = Common::cim_geometric_effect_classes();
    const Common::Cim_class_info& curve = class_named(effects, "CIMGeometricEffectOffsetCurve");
    // Two classes share code 20. A search by name can reach CIMGeometricEffectOffsetCurve, but a
    // search by code gives CIMGeometricEffectOffset, so a curve that was read is written under the
    // other name.
    EXPECT_EQ(curve.kind_code, 20);
    const Common::Cim_property_info* method = Common::find_cim_property(curve, "method");
    ASSERT_NE(method, nullptr);
    // The slot links the two classes: slot 1 is "method" here and "joinStyle" in the written
    // class. "Rounded" is therefore read as 2, kept in slot 1 and written as "Round".
    EXPECT_EQ(method->slot, 1);
    EXPECT_EQ(Common::cim_literal_value(method->literals, "Rounded"), 2);
    EXPECT_EQ(Common::find_cim_property(curve, "offset")->slot, 0);

    const Common::Cim_class_info* written = Common::find_cim_class(effects, 20);
    ASSERT_NE(written, nullptr);
    EXPECT_STREQ(written->class_name, "CIMGeometricEffectOffset");
    // An integer argument selects the search by slot, a text argument the search by name.
    const Common::Cim_property_info* join = Common::find_cim_property(*written, 1);
    ASSERT_NE(join, nullptr);
    EXPECT_STREQ(join->name, "joinStyle");
    EXPECT_STREQ(Common::cim_literal_name(join->literals, 2), "Round");
    EXPECT_STREQ(Common::find_cim_property(*written, 0)->name, "offset");
    // "count" and "option" have no entries in the offset class: never written.
    EXPECT_EQ(Common::find_cim_property(*written, 3), nullptr);
    EXPECT_EQ(Common::find_cim_property(*written, 4), nullptr);

    // An unknown join text reads as 0 and is written back as "Miter".
    EXPECT_EQ(Common::cim_literal_value(join->literals, "Squiggly"), 0);
    EXPECT_STREQ(Common::cim_literal_name(join->literals, 0), "Miter");
    // A value without a literal of its own falls back to "Miter", just as 0 does.
    EXPECT_STREQ(Common::cim_literal_name(join->literals, 7), "Miter");
}

TEST(Cim_tables, literals_with_shared_values_and_ignored_members)
{
    const Common::Cim_class_table placements = Common::cim_marker_placement_classes();
    const Common::Cim_class_info& center = class_named(placements, "CIMFillPlacementPolygonCenter");
    const Common::Cim_property_info* method = Common::find_cim_property(center, "method");
    ASSERT_NE(method, nullptr);
    // Several texts may share a value, but only one is written back. "BoundingBoxCenter" reads as
    // 0 and returns as "PolygonCenter"; "LabelPoint" reads as 1 and returns as "FitInBounds".
    EXPECT_EQ(Common::cim_literal_value(method->literals, "BoundingBoxCenter"), 0);
    EXPECT_STREQ(Common::cim_literal_name(method->literals, 0), "PolygonCenter");
    EXPECT_EQ(Common::cim_literal_value(method->literals, "LabelPoint"), 1);
    EXPECT_STREQ(Common::cim_literal_name(method->literals, 1), "FitInBounds");

    // Recognised but not kept: slot -1, never found by slot.
    struct Ignored
    {
        const char* class_name;
        const char* member;
    };
    const Ignored ignored[] = {
        { "CIMFillPlacementInsidePolygon", "gridType" },
        { "CIMFillPlacementInsidePolygon", "seed" },
        { "CIMFillPlacementInsidePolygon", "stdDeviationX" },
        { "CIMFillPlacementInsidePolygon", "stdDeviationY" },
        { "CIMPointSymbolPlacementDecorations", "endMarkersAdjustment" },
        { "CIMPointSymbolPlacementDecorations", "decorateSubPartsOfMultiPartGeom" },
        { "CIMPointSymbolPlacementAtExtremities", "offset" },
        { "CIMPointSymbolPlacementOnLine", "offset" },
        { "CIMPointSymbolPlacementOnVertices", "offset" },
    };
    for (const Ignored& c : ignored) {
        const Common::Cim_property_info* property
            = Common::find_cim_property(class_named(placements, c.class_name), c.member);
        // A member that is ignored must still be found by name, which sets it apart from an
        // unknown member, for which the search gives null.
        ASSERT_NE(property, nullptr) << c.class_name << "." << c.member;
        EXPECT_EQ(property->slot, -1) << c.class_name << "." << c.member;
    }
    const Common::Cim_class_info& dashes
        = class_named(Common::cim_geometric_effect_classes(), "CIMGeometricEffectDashes");
    EXPECT_EQ(Common::find_cim_property(dashes, "controlPointEnding")->slot, -1);
    // Slot -1 marks properties that are not kept, so searching for it must give null even though
    // this class has such a row.
    EXPECT_EQ(Common::find_cim_property(dashes, -1), nullptr);

    // Names are exact.
    EXPECT_EQ(Common::find_cim_class(placements, "cimfillplacementpolygoncenter"), nullptr);
    EXPECT_EQ(Common::find_cim_property(center, "Method"), nullptr);
    // "type" has no row in the property list, so it is treated like any unknown name.
    EXPECT_EQ(Common::find_cim_property(center, "type"), nullptr);

    // Text placement classes use the same table layout and lookups, but with lower-case names such
    // as "line" and members spelled with underscores.
    const Common::Cim_class_info& line = class_named(Common::cim_text_placement_classes(), "line");
    EXPECT_EQ(line.kind_code, 201);
    EXPECT_EQ(Common::find_cim_property(line, "min_repeat_interval")->value_kind, Common::Cim_value_kind::position);
    // A literal need not be a word: the sign "%" reads as 3.
    EXPECT_EQ(Common::cim_literal_value(Common::find_cim_property(line, "offset_along_unit")->literals, "%"), 3);

    const Common::Cim_class_info& anchor = class_named(Common::cim_alignment_classes(), "Anchor");
    EXPECT_EQ(anchor.kind_code, 300);
    EXPECT_EQ(Common::find_cim_property(anchor, "srcLayer")->value_kind, Common::Cim_value_kind::text);
    // Checked from value to text, the direction used for writing.
    EXPECT_STREQ(Common::cim_literal_name(Common::find_cim_property(anchor, "dstAnchorY")->literals, 2), "Baseline");
}

} // namespace cim_tables_test
