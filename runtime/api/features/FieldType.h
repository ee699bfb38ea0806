#pragma once

namespace VexaRuntimeQt {

// The data type of a field; the wire literals are those of
// field_type_to_text (vocabulary/feature_service_vocabulary.h).
enum FieldType : int {
    FieldTypeNoType = 0,
    FieldTypeInteger = 1,
    FieldTypeSmallInteger = 2,
    FieldTypeDouble = 3,
    FieldTypeSingle = 4,
    FieldTypeDate = 5,
    FieldTypeString = 6,
    FieldTypeGeometry = 7,
    FieldTypeObjectId = 8,
    FieldTypeBlob = 9,
    FieldTypeGlobalId = 10,
    FieldTypeGuid = 11,
    FieldTypeRaster = 12,
    FieldTypeXML = 13
};

} // namespace VexaRuntimeQt
