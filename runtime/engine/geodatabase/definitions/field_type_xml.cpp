#include "geodatabase/definitions/field_type_xml.h"

#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

struct Field_type_name
{
    Value_type type;
    const char* name;
};

constexpr Field_type_name field_type_names[] = {
    { Value_type::int16, "vexaFieldTypeSmallInteger" },
    { Value_type::int32, "vexaFieldTypeInteger" },
    { Value_type::int64, "vexaFieldTypeInteger64" },
    { Value_type::guid, "vexaFieldTypeGUID" },
    { Value_type::float32, "vexaFieldTypeSingle" },
    { Value_type::float64, "vexaFieldTypeDouble" },
    { Value_type::date, "vexaFieldTypeDate" },
    { Value_type::string, "vexaFieldTypeString" },
    { Value_type::object_id, "vexaFieldTypeOID" },
    { Value_type::global_id, "vexaFieldTypeGlobalID" },
    { Value_type::blob, "vexaFieldTypeBlob" },
    { Value_type::geometry, "vexaFieldTypeGeometry" },
    { Value_type::raster, "vexaFieldTypeRaster" },
    { Value_type::xml, "vexaFieldTypeXML" },
};

} // namespace

Value_type field_type_from_xml(std::string_view name)
{
    for (const auto& entry : field_type_names)
        if (name == entry.name)
            return entry.type;
    raise<Bad_xml_exception>();
}

void write_field_type(Xml_item_writer& writer, Value_type type)
{
    for (const auto& entry : field_type_names) {
        if (entry.type == type) {
            writer.write_escaped_text(entry.name);
            return;
        }
    }
    raise<Bad_xml_exception>();
}

} // namespace Vexa_runtimecore::Geodatabase
