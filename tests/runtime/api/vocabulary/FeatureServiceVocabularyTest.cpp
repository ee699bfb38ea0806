/*
 * Checks the texts that feature service code exchanges or stores against literals: the spatial
 * relationship and field type names in both directions, then the attachment field, job file and
 * message id names. The two enumerations treat unknown text differently, one falling back to a
 * real relationship and the other to the unnamed value 0.
 */
#include "vocabulary/feature_service_vocabulary.h"
#include "vocabulary/job_recovery_names.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

// The position in the table is the numeric value, so reordering the entries changes what is
// expected. The values 8 and -1 lie just outside the range and give empty text.
TEST(SpatialRelationships, BothWays)
{
    const char* const texts[] = { "vexaSpatialRelContains", "vexaSpatialRelCrosses", "vexaSpatialRelEnvelopeIntersects",
        "vexaSpatialRelIndexIntersects", "vexaSpatialRelIntersects", "vexaSpatialRelOverlaps", "vexaSpatialRelTouches",
        "vexaSpatialRelWithin" };
    for (int value = 0; value < 8; ++value) {
        EXPECT_EQ(spatial_relationship_to_text(value), texts[value]);
        EXPECT_EQ(spatial_relationship_from_text(texts[value]), value);
    }
    EXPECT_EQ(spatial_relationship_to_text(8), "");
    EXPECT_EQ(spatial_relationship_to_text(-1), "");
}

// Unknown text reads as 4, the value of vexaSpatialRelIntersects, so a caller cannot tell a
// misspelt name from a real request to intersect. The prefix and the exact case are both required.
TEST(SpatialRelationships, UnknownTextsIntersect)
{
    EXPECT_EQ(spatial_relationship_from_text(""), 4);
    EXPECT_EQ(spatial_relationship_from_text("SpatialRelWithin"), 4);
    EXPECT_EQ(spatial_relationship_from_text("vexaspatialrelwithin"), 4);
}

// Value 0 has the empty text as its name. An out-of-range value such as 14 is also written as
// empty text, so writing it and reading it back gives 0, not 14.
TEST(FieldTypes, BothWays)
{
    const char* const texts[] = { "", "vexaFieldTypeInteger", "vexaFieldTypeSmallInteger", "vexaFieldTypeDouble",
        "vexaFieldTypeSingle", "vexaFieldTypeDate", "vexaFieldTypeString", "vexaFieldTypeGeometry", "vexaFieldTypeOID",
        "vexaFieldTypeBlob", "vexaFieldTypeGlobalID", "vexaFieldTypeGUID", "vexaFieldTypeRaster", "vexaFieldTypeXML" };
    for (int value = 0; value < 14; ++value) {
        EXPECT_EQ(field_type_to_text(value), texts[value]);
        EXPECT_EQ(field_type_from_text(texts[value]), value);
    }
    EXPECT_EQ(field_type_to_text(14), "");
    EXPECT_EQ(field_type_to_text(-1), "");
}

TEST(FieldTypes, OnlyTheShortObjectIdNameIsKnown)
{
    EXPECT_EQ(field_type_from_text("vexaFieldTypeOID"), 8);
    EXPECT_EQ(field_type_from_text("vexaFieldTypeObjectId"), 0);
    EXPECT_EQ(field_type_from_text("vexaFieldTypeoid"), 0);
    EXPECT_EQ(field_type_from_text("Integer"), 0);
}

// Expected texts are spelled out so that a changed constant fails here. The generate and export
// jobs share the file name RequestParameters, so that name alone does not tell which job wrote a
// file.
TEST(FeatureServiceNames, AttachmentFieldsJobFilesAndMessageId)
{
    EXPECT_EQ(QStringList({ attachment_field::ATTACHMENTID, attachment_field::REL_OBJECTID,
                  attachment_field::REL_GLOBALID, attachment_field::CONTENT_TYPE, attachment_field::ATT_NAME }),
        QStringList({ "ATTACHMENTID", "REL_OBJECTID", "REL_GLOBALID", "CONTENT_TYPE", "ATT_NAME" }));

    EXPECT_EQ(QStringList({ generate_job::folder, generate_job::status_info_file, generate_job::request_parameters_file,
                  generate_job::geodatabase_path_file }),
        QStringList(
            { "GenerateGeodatabaseRequest", "GeodatabaseSyncStatusInfo", "RequestParameters", "GeodatbasePath" }));
    EXPECT_EQ(QStringList({ sync_job::folder, sync_job::parameters_file, sync_job::geodatabase_file,
                  sync_job::process_recovery_info }),
        QStringList({ "SyncGeodatabaseRequest", "SyncParameters", "GeodatabaseFile", "SyncProcessRecoveryInfo" }));
    EXPECT_EQ(QStringList({ export_tile_cache_job::status_file, export_tile_cache_job::request_parameters_file,
                  export_tile_cache_job::tile_cache_path_file }),
        QStringList({ "ExportTileCacheStatus", "RequestParameters", "TileCachePath" }));
    EXPECT_EQ(QString(message_id_member), "_id");
}
