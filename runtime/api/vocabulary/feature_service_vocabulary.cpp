#include "vocabulary/feature_service_vocabulary.h"

#include "vocabulary/value_text_table.h"

namespace VexaRuntimeQt {

namespace {

constexpr Value_text spatial_relationship_texts[] = {
    { 0, "vexaSpatialRelContains" },
    { 1, "vexaSpatialRelCrosses" },
    { 2, "vexaSpatialRelEnvelopeIntersects" },
    { 3, "vexaSpatialRelIndexIntersects" },
    { 4, "vexaSpatialRelIntersects" },
    { 5, "vexaSpatialRelOverlaps" },
    { 6, "vexaSpatialRelTouches" },
    { 7, "vexaSpatialRelWithin" },
};

// No type (0) has no text.
constexpr Value_text field_type_texts[] = {
    { 1, "vexaFieldTypeInteger" },
    { 2, "vexaFieldTypeSmallInteger" },
    { 3, "vexaFieldTypeDouble" },
    { 4, "vexaFieldTypeSingle" },
    { 5, "vexaFieldTypeDate" },
    { 6, "vexaFieldTypeString" },
    { 7, "vexaFieldTypeGeometry" },
    { 8, "vexaFieldTypeOID" },
    { 9, "vexaFieldTypeBlob" },
    { 10, "vexaFieldTypeGlobalID" },
    { 11, "vexaFieldTypeGUID" },
    { 12, "vexaFieldTypeRaster" },
    { 13, "vexaFieldTypeXML" },
};

} // namespace

QString spatial_relationship_to_text(int relationship)
{
    return text_of(spatial_relationship_texts, relationship);
}

int spatial_relationship_from_text(const QString& text)
{
    return value_of(spatial_relationship_texts, text, spatial_relationship_intersects);
}

QString field_type_to_text(int field_type)
{
    return text_of(field_type_texts, field_type);
}

int field_type_from_text(const QString& text)
{
    return value_of(field_type_texts, text, field_type_no_type);
}

} // namespace VexaRuntimeQt
