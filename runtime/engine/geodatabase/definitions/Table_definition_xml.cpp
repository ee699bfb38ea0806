// The catalog document of a table definition: "DEFeatureClassInfo" for a
// feature class, "DETableInfo" for a table, written in a fixed order and
// read back positionally.
#include "geodatabase/definitions/Table_definition.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/definitions/ole_date.h"
#include "geodatabase/definitions/typed_value_xml.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr char feature_class_clsid[] = "{52353152-891A-11D0-BEC6-00805F7C4268}";
constexpr char table_clsid[] = "{7A566981-C114-11D2-8A28-006097AFF44E}";
constexpr char empty_extension_properties[] = "<ExtensionProperties xsi:type=\"typens:PropertySet\"><PropertyArray "
                                              "xsi:type=\"typens:ArrayOfPropertySetProperty\"/></ExtensionProperties>";

[[noreturn]] void bad_table_xml()
{
    raise<Bad_xml_exception>();
}

struct Shape_type_name
{
    std::int32_t type;
    const char* name;
};

constexpr Shape_type_name shape_type_names[] = {
    { 513, "vexaGeometryPoint" },
    { 3077, "vexaGeometryEnvelope" },
    { 5122, "vexaGeometryLine" },
    { 5123, "vexaGeometryBezier3Curve" },
    { 5124, "vexaGeometryEllipticArc" },
    { 8710, "vexaGeometryMultipoint" },
    { 25607, "vexaGeometryPolyline" },
    { 27656, "vexaGeometryPolygon" },
};

// The types a read "ShapeType" sets; names of kinds the engine has no type
// for read as 0.
constexpr Shape_type_name read_shape_types[] = {
    { 513, "vexaGeometryPoint" },
    { 8710, "vexaGeometryMultipoint" },
    { 5122, "vexaGeometryLine" },
    { 25607, "vexaGeometryPolyline" },
    { 27656, "vexaGeometryPolygon" },
    { 3077, "vexaGeometryEnvelope" },
};

constexpr const char* null_shape_types[] = { "vexaGeometryNull", "vexaGeometryCircularArc", "vexaGeometryBezier3Curve",
    "vexaGeometryPath", "vexaGeometryRing", "vexaGeometryAny", "vexaGeometryBag", "vexaGeometryMultiPatch",
    "vexaGeometryTriangleStrip", "vexaGeometryTriangleFan", "vexaGeometryRay", "vexaGeometrySphere",
    "vexaGeometryTriangles" };

const char* shape_type_name(std::int32_t type)
{
    for (const auto& entry : shape_type_names)
        if (entry.type == type)
            return entry.name;
    return "vexaGeometryNull";
}

} // namespace

void Table_definition::write_xml(Xml_item_writer& writer, bool with_namespaces) const
{
    check_editable();
    if (name().empty())
        raise<Common::Null_value_exception>();
    const auto geometry = std::find_if(
        fields_.begin(), fields_.end(), [](const Field_definition& f) { return f.type() == Value_type::geometry; });
    const bool feature_class = geometry != fields_.end();
    // The feature-class block ends with the field's spatial reference: a
    // feature class without one cannot be described.
    if (feature_class && !geometry->spatial_ref())
        raise<Invalid_shape_type_exception>("Feature class written without a spatial reference");
    const char* root = feature_class ? "DEFeatureClassInfo" : "DETableInfo";
    start_typed_item(writer, root, feature_class ? "typens:DEFeatureClassInfo" : "typens:DETableInfo", with_namespaces);
    write_catalog_names(writer, name());
    write_bool_element(writer, "ChildrenExpanded", false);
    write_text_element(writer, "DatasetType", feature_class ? "vexaDTFeatureClass" : "vexaDTTable");
    write_int64_element(writer, "DSID", dsid());
    write_bool_element(writer, "Versioned", false);
    write_bool_element(writer, "CanVersion", false);
    write_text_element(writer, "ConfigurationKeyword", "");
    write_text_element(writer, "RequiredGeodatabaseClientVersion", "10.0");
    const std::string object_id = field_name_of_type(Value_type::object_id);
    write_bool_element(writer, "HasOID", !object_id.empty());
    write_text_element(writer, "OIDFieldName", object_id);
    typed_start(writer, "GPFieldInfoExs", "typens:ArrayOfGPFieldInfoEx");
    for (const auto& f : fields_)
        f.write_xml(writer, false);
    writer.write_end_element("GPFieldInfoExs");
    write_text_element(writer, "CLSID", feature_class ? feature_class_clsid : table_clsid);
    write_text_element(writer, "EXTCLSID", "");
    typed_start(writer, "RelationshipClassNames", "typens:Names");
    writer.write_end_element("RelationshipClassNames");
    write_text_element(writer, "AliasName", alias_name_);
    write_text_element(writer, "ModelName", model_name_);
    const std::string global_id = field_name_of_type(Value_type::global_id);
    write_bool_element(writer, "HasGlobalID", !global_id.empty());
    write_text_element(writer, "GlobalIDFieldName", global_id);
    std::string raster;
    for (const auto& f : fields_)
        if (f.type() == Value_type::raster)
            raster = f.name();
    write_text_element(writer, "RasterFieldName", raster);
    if (extension_properties_.empty()) {
        writer.append_text(empty_extension_properties);
    } else {
        typed_start(writer, "ExtensionProperties", "typens:PropertySet");
        writer.append_text(extension_properties_);
        writer.write_end_element("ExtensionProperties");
    }
    if (!subtypes_.empty()) {
        write_text_element(writer, "SubtypeFieldName", subtype_field_);
        write_int_element(writer, "DefaultSubtypeCode", default_subtype_code_);
        typed_start(writer, "Subtypes", "typens:ArrayOfSubtype");
        for (const auto& [code, subtype_name] : subtypes_) {
            typed_start(writer, "Subtype", "typens:Subtype");
            write_text_element(writer, "SubtypeName", subtype_name);
            write_int_element(writer, "SubtypeCode", code);
            typed_start(writer, "FieldInfos", "typens:ArrayOfSubtypeFieldInfo");
            for (const auto& f : fields_) {
                const std::string domain = f.subtype_domain(code);
                const Row_value value = f.subtype_default(code);
                if (domain.empty() && value.is_null())
                    continue;
                typed_start(writer, "SubtypeFieldInfo", "typens:SubtypeFieldInfo");
                write_text_element(writer, "FieldName", f.name());
                if (domain.empty())
                    write_empty_element(writer, "DomainName");
                else
                    write_text_element(writer, "DomainName", domain);
                if (!value.is_null()) {
                    if (value.type() == Value_type::date)
                        write_typed_value(writer, "DefaultValue",
                            Row_value(milliseconds_to_ole_date(value.get_date().milliseconds())));
                    else
                        write_typed_value(writer, "DefaultValue", value);
                }
                writer.write_end_element("SubtypeFieldInfo");
            }
            writer.write_end_element("FieldInfos");
            writer.write_end_element("Subtype");
        }
        writer.write_end_element("Subtypes");
    }
    typed_start(writer, "ControllerMemberships", "typens:ArrayOfControllerMembership");
    for (const auto& [type, text] : controller_memberships_) {
        // The type was read from a stored attribute, so it is escaped again.
        typed_start(writer, "ControllerMembership", escape_xml(type));
        writer.append_text(text);
        writer.write_end_element("ControllerMembership");
    }
    writer.write_end_element("ControllerMemberships");
    write_bool_element(writer, "EditorTrackingEnabled", has_editor_tracking());
    write_text_element(writer, "CreatorFieldName", creator_field_);
    write_text_element(writer, "CreatedAtFieldName", created_at_field_);
    write_text_element(writer, "EditorFieldName", editor_field_);
    write_text_element(writer, "EditedAtFieldName", edited_at_field_);
    write_bool_element(writer, "IsTimeInUTC", time_in_utc_);
    if (feature_class) {
        write_text_element(writer, "FeatureType", "vexaFTSimple");
        write_text_element(writer, "ShapeType", shape_type_name(geometry->geometry_type()));
        write_text_element(writer, "ShapeFieldName", geometry->name());
        write_bool_element(writer, "HasM", geometry->has_m());
        write_bool_element(writer, "HasZ", geometry->has_z());
        write_bool_element(writer, "HasSpatialIndex", !spatial_index_name().empty());
        write_text_element(writer, "AreaFieldName", "");
        write_text_element(writer, "LengthFieldName", "");
        geometry->spatial_ref()->write_spatial_reference(writer);
    }
    write_bool_element(writer, "ChangeTracked", is_change_tracked());
    if (field_filtering_present_) {
        write_bool_element(writer, "FieldFilteringEnabled", !filtered_field_names_.empty());
        writer.begin_element("FilteredFieldNames");
        writer.write_attribute("xsi:type", "typens:Names");
        if (filtered_field_names_.empty()) {
            writer.close_empty_element();
        } else {
            writer.close_start_tag();
            writer.append_text(filtered_field_names_);
            writer.write_end_element("FilteredFieldNames");
        }
    }
    writer.write_end_element(root);
}

void Table_definition::read_subtypes(Xml_item_reader& reader)
{
    subtype_field_ = reader.read_string_element("SubtypeFieldName", true);
    default_subtype_code_ = reader.read_int_element("DefaultSubtypeCode", true);
    reader.expect_element("Subtypes");
    if (reader.enter_element()) {
        do {
            if (!reader.is_element("Subtype") || !reader.enter_element())
                bad_table_xml();
            std::string subtype_name;
            if (reader.is_element("SubtypeName"))
                subtype_name = reader.read_string_element("SubtypeName", true);
            const std::int32_t code = reader.read_int_element("SubtypeCode", true);
            if (!subtypes_.emplace(code, subtype_name).second)
                bad_table_xml();
            reader.expect_element("FieldInfos");
            if (reader.enter_element()) {
                do {
                    if (!reader.is_element("SubtypeFieldInfo") || !reader.enter_element())
                        bad_table_xml();
                    const std::string field_name = reader.read_string_element("FieldName", false);
                    reader.next_element();
                    if (!equal_nocase(field_name, subtype_field_))
                        read_subtype_field_info(reader, code, field_name);
                    reader.leave_element();
                } while (reader.next_element());
                reader.leave_element();
            }
            reader.leave_element();
        } while (reader.next_element());
        reader.leave_element();
    }
    if (!reader.next_element())
        bad_table_xml();
}

void Table_definition::read_subtype_field_info(
    Xml_item_reader& reader, std::int32_t code, const std::string& field_name)
{
    std::string domain;
    std::optional<Row_value> value;
    if (reader.is_element("DomainName")) {
        domain = reader.text();
        reader.next_element();
    }
    if (reader.is_element("DefaultValue"))
        value = read_typed_value(reader);
    const auto field = find_field(field_name);
    if (field == fields_.end())
        bad_table_xml();
    if (!domain.empty())
        field->set_subtype_domain(code, domain);
    if (value) {
        if (field->type() == Value_type::date) {
            value->check_type(Value_type::float64);
            field->set_subtype_default(
                code, Row_value(Common::Date_time(ole_date_to_milliseconds(value->get_double()))));
        } else {
            field->set_subtype_default(code, *value);
        }
    }
}

void Table_definition::read_feature_class_block(
    Xml_item_reader& reader, std::size_t geometry_field, std::string& feature_type)
{
    Field_definition& geometry = fields_[geometry_field];
    feature_type = reader.read_string_element("FeatureType", true);
    reader.expect_element("ShapeType");
    const std::string_view shape_type = reader.element_text();
    for (const auto& entry : read_shape_types)
        if (shape_type == entry.name)
            geometry.set_geometry_type(entry.type);
    for (const char* null_type : null_shape_types)
        if (shape_type == null_type)
            geometry.set_geometry_type(0);
    reader.next_element();
    step_over(reader);
    if (reader.read_string_element("HasM", true) == "true")
        geometry.set_has_m(true);
    if (reader.read_string_element("HasZ", true) == "true")
        geometry.set_has_z(true);
    step_over(reader);
    reader.read_string_element("AreaFieldName", true);
    reader.read_string_element("LengthFieldName", true);
    if (reader.is_element("GeometryStorage"))
        reader.next_element();
    geometry.read_spatial_reference(reader);
    if (reader.element_name().empty())
        bad_table_xml();
}

void Table_definition::read_xml(Xml_item_reader& reader)
{
    const bool feature_class_document = is_root_element(reader, "DEFeatureClassInfo");
    if (!feature_class_document && !is_root_element(reader, "DETableInfo"))
        bad_table_xml();
    if (!reader.enter_element())
        bad_table_xml();
    reader.read_string_element("CatalogPath", true);
    set_name(parse_identifier_list(reader.read_string_element("Name", true)));
    reader.expect_element("ChildrenExpanded");
    reader.next_element();
    step_over(reader);
    set_dsid(reader.read_int64_element("DSID"));
    for (int i = 0; i < 6; ++i)
        step_over(reader);
    reader.expect_element("GPFieldInfoExs");
    std::optional<std::size_t> geometry_field;
    if (reader.enter_element()) {
        while (reader.is_element("GPFieldInfoEx")) {
            Field_definition f;
            f.read_xml(reader);
            if (f.type() == Value_type::geometry)
                geometry_field = fields_.size();
            fields_.push_back(std::move(f));
        }
        reader.leave_element();
    }
    reader.next_element();
    step_over(reader);
    step_over(reader);
    reader.expect_element("RelationshipClassNames");
    reader.next_element();
    alias_name_ = reader.read_string_element("AliasName", true);
    model_name_ = reader.read_string_element("ModelName", true);
    for (int i = 0; i < 3; ++i)
        step_over(reader);
    reader.expect_element("ExtensionProperties");
    extension_properties_ = reader.element_text();
    reader.next_element();
    if (reader.is_element("SubtypeFieldName"))
        read_subtypes(reader);
    reader.expect_element("ControllerMemberships");
    if (reader.enter_element()) {
        do {
            const std::string type = reader.read_attribute("xsi:type");
            if (!reader.is_element("ControllerMembership") || type.empty())
                bad_table_xml();
            controller_memberships_.emplace_back(type, reader.element_text());
        } while (reader.next_element());
        reader.leave_element();
    }
    reader.next_element();
    reader.expect_element("EditorTrackingEnabled");
    reader.next_element();
    creator_field_ = reader.read_string_element("CreatorFieldName", true);
    created_at_field_ = reader.read_string_element("CreatedAtFieldName", true);
    editor_field_ = reader.read_string_element("EditorFieldName", true);
    edited_at_field_ = reader.read_string_element("EditedAtFieldName", true);
    reader.expect_element("IsTimeInUTC");
    if (reader.has_content())
        time_in_utc_ = reader.text_as_bool();
    reader.next_element();
    const auto read_field_filtering = [&] {
        if (!reader.is_element("FieldFilteringEnabled"))
            return;
        field_filtering_present_ = true;
        reader.next_element();
        if (reader.is_element("FilteredFieldNames")) {
            filtered_field_names_ = reader.element_text();
            reader.next_element();
        }
    };
    read_field_filtering();
    std::string feature_type = "vexaFTSimple";
    if (feature_class_document && geometry_field)
        read_feature_class_block(reader, *geometry_field, feature_type);
    if (reader.is_element("ChangeTracked")) {
        set_change_tracked(reader.text_as_bool());
        reader.next_element();
    }
    read_field_filtering();
    reader.leave_element();
    // Schema the engine cannot keep faithfully (controllers, local times with
    // editor tracking, complex features) is read but never changed.
    editable_ = controller_memberships_.empty() && !(!time_in_utc_ && has_editor_tracking())
        && feature_type == "vexaFTSimple";
}

} // namespace Vexa_runtimecore::Geodatabase
