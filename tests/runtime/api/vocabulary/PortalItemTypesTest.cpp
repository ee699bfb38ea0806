/*
 * Holds the full table of portal item type names and checks that each converts to its number and
 * back. The table position is the number, so entries must keep their order. Further cases cover
 * the two types that read from a second text, and the inputs that match nothing.
 */
#include "vocabulary/portal_item_types.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace {

// The portal's type names by value, in the portal's order.
const char* const expected_types[] = {
    "Fernlet Package",
    "Basemap Package",
    "Spirewright Web Scene",
    "CSV",
    "Code Sample",
    "Code Attachment",
    "Color Set",
    "Desktop Add In",
    "Desktop Application",
    "Desktop Application Template",
    "Document Link",
    "Roamline Add In",
    "Roamline Layer",
    "Roamline Map",
    "Feature Collection",
    "Feature Collection Template",
    "Feature Service",
    "Geocoding Service",
    "Geodata Service",
    "Geometry Service",
    "Geoprocessing Package",
    "Geoprocessing Sample",
    "Geoprocessing Service",
    "Globe Document",
    "Globe Service",
    "Image",
    "Image Service",
    "KML",
    "Layer",
    "LayerPackage",
    "Locator Package",
    "Map Document",
    "Map Package",
    "Map Service",
    "Map Template",
    "Microsoft Excel",
    "Microsoft PowerPoint",
    "Microsoft Word",
    "Mobile Application",
    "Network Analysis Service",
    "Helmview Add In",
    "Operation View",
    "PDF",
    "Project Package",
    "Published Map",
    "Rule Package",
    "Scene Document",
    "Service Definition",
    "Shapefile",
    "Symbol Set",
    "Task File",
    "Tile Package",
    "Visio Document",
    "Web Map",
    "Web Mapping Application",
    "Web Scene",
    "WMS",
    "Windows Mobile Package",
    "Taskweave Package",
    "Taskweave Service",
};

} // namespace

// Both directions are checked per entry, so two entries with the same name would fail, since one
// text cannot read back as two values.
TEST(PortalItemTypes, EveryValueBothWays)
{
    // This must stop the test on a mismatch, because the loop below indexes the table up to the
    // library's count and would run past a shorter one.
    ASSERT_EQ(std::size(expected_types), std::size_t(portal_item_type_count));
    for (int value = 0; value < portal_item_type_count; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(portal_item_type_to_text(value), expected_types[value]);
        EXPECT_EQ(portal_item_type_from_text(expected_types[value]), value);
    }
}

// No plain sort gives these numbers. Ignoring case, Code Sample would come before CSV; by
// character code, WMS would come before Web Map, which is 53. Feature Collection and its Template
// variant show that a name is not matched by its prefix.
TEST(PortalItemTypes, NumberedByThePortalNotTheAlphabet)
{
    EXPECT_EQ(portal_item_type_from_text("CSV"), 3);
    EXPECT_EQ(portal_item_type_from_text("Code Sample"), 4);
    EXPECT_EQ(portal_item_type_from_text("WMS"), 56);
    EXPECT_EQ(portal_item_type_from_text("Windows Mobile Package"), 57);
    EXPECT_EQ(portal_item_type_from_text("LayerPackage"), 29);
    EXPECT_EQ(portal_item_type_from_text("Feature Collection"), 14);
    EXPECT_EQ(portal_item_type_from_text("Feature Collection Template"), 15);
}

// Two texts share value 37, so reading and writing back turns the second spelling into the first.
TEST(PortalItemTypes, WordDocumentsReadUnderBothSpellingsAndWriteThePortals)
{
    EXPECT_EQ(portal_item_type_from_text("Microsoft Word"), 37);
    EXPECT_EQ(portal_item_type_from_text("Microsoft World"), 37);
    EXPECT_EQ(portal_item_type_to_text(37), "Microsoft Word");
}

// The second name is an exact alias: its lower-case form gives -1. Writing value 5 never gives the
// alias back.
TEST(PortalItemTypes, CodeAttachmentsReadUnderTheOldResourceNameAndWriteThePortals)
{
    EXPECT_EQ(portal_item_type_from_text("Code Attachment"), 5);
    EXPECT_EQ(portal_item_type_from_text("VAL_ITEM_TYPE_CODE_ATTACHMENT"), 5);
    EXPECT_EQ(portal_item_type_from_text("val_item_type_code_attachment"), -1);
    EXPECT_EQ(portal_item_type_to_text(5), "Code Attachment");
}

// Value 60 is one past the last entry, 59. Unknown text gives -1 because 0 is a real type.
// Matching neither trims, ignores case nor bridges spaces: the listed name is LayerPackage, so
// "Layer Package" is unknown.
TEST(PortalItemTypes, UnknownValuesAndTexts)
{
    EXPECT_EQ(portal_item_type_to_text(-1), "");
    EXPECT_EQ(portal_item_type_to_text(60), "");
    EXPECT_EQ(portal_item_type_from_text("Web Map "), -1);
    EXPECT_EQ(portal_item_type_from_text("web map"), -1);
    EXPECT_EQ(portal_item_type_from_text("Layer Package"), -1);
    EXPECT_EQ(portal_item_type_from_text("csv"), -1);
    EXPECT_EQ(portal_item_type_from_text(""), -1);
}
