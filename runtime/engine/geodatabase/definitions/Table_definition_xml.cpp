// The catalog document of a table definition: "DEFeatureClassInfo" for a
// feature class, "DETableInfo" for a table, written in a fixed order and
// read back positionally.
#include "geodatabase/definitions/Table_definition.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/definitions/ole_date.h"
#include "geodatabase/definitions/value_element.h"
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

[[noreturn]] void bad_xml()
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

bool is_name(const Xml_item_reader& reader, const char* name)
{
    return reader.on_element() && reader.name() == name;
}

void require(const Xml_item_reader& reader, const char* name)
{
    if (!is_name(reader, name))
        bad_xml();
}

} // namespace

void Table_definition::write_xml(Xml_item_writer& writer, bool is_root) const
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
    start_typed_item(writer, root, feature_class ? "typens:DEFeatureClassInfo" : "typens:DETableInfo", is_root);
    write_catalog_names(writer, name());
    writer.bool_element("ChildrenExpanded", false);
    writer.element("DatasetType", feature_class ? "vexaDTFeatureClass" : "vexaDTTable");
    writer.element("DSID", std::to_string(dataset_id()));
    writer.bool_element("Versioned", false);
    writer.bool_element("CanVersion", false);
    writer.element("ConfigurationKeyword", "");
    writer.element("RequiredGeodatabaseClientVersion", "10.0");
    const std::string object_id = field_name_of_type(Value_type::object_id);
    writer.bool_element("HasOID", !object_id.empty());
    writer.element("OIDFieldName", object_id);
    typed_start(writer, "GPFieldInfoExs", "typens:ArrayOfGPFieldInfoEx");
    for (const auto& f : fields_)
        f.write_xml(writer, false);
    writer.end_tag("GPFieldInfoExs");
    writer.element("CLSID", feature_class ? feature_class_clsid : table_clsid);
    writer.element("EXTCLSID", "");
    typed_start(writer, "RelationshipClassNames", "typens:Names");
    writer.end_tag("RelationshipClassNames");
    writer.element("AliasName", alias_name_);
    writer.element("ModelName", model_name_);
    const std::string global_id = field_name_of_type(Value_type::global_id);
    writer.bool_element("HasGlobalID", !global_id.empty());
    writer.element("GlobalIDFieldName", global_id);
    std::string raster;
    for (const auto& f : fields_)
        if (f.type() == Value_type::raster)
            raster = f.name();
    writer.element("RasterFieldName", raster);
    if (extension_properties_.empty()) {
        writer.raw(empty_extension_properties);
    } else {
        typed_start(writer, "ExtensionProperties", "typens:PropertySet");
        writer.raw(extension_properties_);
        writer.end_tag("ExtensionProperties");
    }
    if (!subtypes_.empty()) {
        writer.element("SubtypeFieldName", subtype_field_);
        writer.element("DefaultSubtypeCode", std::to_string(default_subtype_code_));
        typed_start(writer, "Subtypes", "typens:ArrayOfSubtype");
        for (const auto& [code, subtype_name] : subtypes_) {
            typed_start(writer, "Subtype", "typens:Subtype");
            writer.element("SubtypeName", subtype_name);
            writer.element("SubtypeCode", std::to_string(code));
            typed_start(writer, "FieldInfos", "typens:ArrayOfSubtypeFieldInfo");
            for (const auto& f : fields_) {
                const std::string domain = f.subtype_domain(code);
                const Row_value value = f.subtype_default(code);
                if (domain.empty() && value.is_null())
                    continue;
                typed_start(writer, "SubtypeFieldInfo", "typens:SubtypeFieldInfo");
                writer.element("FieldName", f.name());
                if (domain.empty()) {
                    writer.start_tag("DomainName");
                    writer.close_empty();
                } else {
                    writer.element("DomainName", domain);
                }
                if (!value.is_null()) {
                    if (value.type() == Value_type::date)
                        write_value_element(writer, "DefaultValue",
                            Row_value(milliseconds_to_ole_date(value.get_date().milliseconds())));
                    else
                        write_value_element(writer, "DefaultValue", value);
                }
                writer.end_tag("SubtypeFieldInfo");
            }
            writer.end_tag("FieldInfos");
            writer.end_tag("Subtype");
        }
        writer.end_tag("Subtypes");
    }
    typed_start(writer, "ControllerMemberships", "typens:ArrayOfControllerMembership");
    for (const auto& [type, text] : controller_memberships_) {
        typed_start(writer, "ControllerMembership", type.c_str());
        writer.raw(text);
        writer.end_tag("ControllerMembership");
    }
    writer.end_tag("ControllerMemberships");
    writer.bool_element("EditorTrackingEnabled", has_editor_tracking());
    writer.element("CreatorFieldName", creator_field_);
    writer.element("CreatedAtFieldName", created_at_field_);
    writer.element("EditorFieldName", editor_field_);
    writer.element("EditedAtFieldName", edited_at_field_);
    writer.bool_element("IsTimeInUTC", time_in_utc_);
    if (feature_class) {
        writer.element("FeatureType", "vexaFTSimple");
        writer.element("ShapeType", shape_type_name(geometry->geometry_type()));
        writer.element("ShapeFieldName", geometry->name());
        writer.bool_element("HasM", geometry->has_m());
        writer.bool_element("HasZ", geometry->has_z());
        writer.bool_element("HasSpatialIndex", !spatial_index_name().empty());
        writer.element("AreaFieldName", "");
        writer.element("LengthFieldName", "");
        geometry->spatial_ref()->write_xml(writer);
    }
    writer.bool_element("ChangeTracked", is_change_tracked());
    if (field_filtering_present_) {
        writer.bool_element("FieldFilteringEnabled", !filtered_field_names_.empty());
        writer.start_tag("FilteredFieldNames");
        writer.attribute("xsi:type", "typens:Names");
        if (filtered_field_names_.empty()) {
            writer.close_empty();
        } else {
            writer.end_start_tag();
            writer.raw(filtered_field_names_);
            writer.end_tag("FilteredFieldNames");
        }
    }
    writer.end_tag(root);
}

void Table_definition::read_subtypes(Xml_item_reader& reader)
{
    subtype_field_ = reader.read_string("SubtypeFieldName");
    default_subtype_code_ = reader.read_int32("DefaultSubtypeCode");
    require(reader, "Subtypes");
    if (reader.enter()) {
        for (; reader.on_element(); reader.next()) {
            if (reader.name() != "Subtype" || !reader.enter())
                bad_xml();
            std::string subtype_name;
            if (is_name(reader, "SubtypeName"))
                subtype_name = reader.read_string("SubtypeName");
            const std::int32_t code = reader.read_int32("SubtypeCode");
            if (!subtypes_.emplace(code, subtype_name).second)
                bad_xml();
            require(reader, "FieldInfos");
            if (reader.enter()) {
                for (; reader.on_element(); reader.next()) {
                    if (reader.name() != "SubtypeFieldInfo" || !reader.enter())
                        bad_xml();
                    const std::string field_name = reader.read_string("FieldName");
                    if (!equal_nocase(field_name, subtype_field_)) {
                        std::string domain;
                        std::optional<Row_value> value;
                        if (is_name(reader, "DomainName"))
                            domain = reader.read_string("DomainName");
                        if (is_name(reader, "DefaultValue"))
                            value = read_value_element(reader);
                        const auto field = find_field(field_name);
                        if (field == fields_.end())
                            bad_xml();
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
                    reader.leave();
                }
                reader.leave();
            }
            reader.next();
            reader.leave();
        }
        reader.leave();
    }
    reader.next();
    if (!reader.on_element())
        bad_xml();
}

void Table_definition::read_feature_class_block(
    Xml_item_reader& reader, std::size_t geometry_field, std::string& feature_type)
{
    Field_definition& geometry = fields_[geometry_field];
    feature_type = reader.read_string("FeatureType");
    require(reader, "ShapeType");
    const std::string shape_type = reader.text();
    for (const auto& entry : read_shape_types)
        if (shape_type == entry.name)
            geometry.set_geometry_type(entry.type);
    for (const char* null_type : null_shape_types)
        if (shape_type == null_type)
            geometry.set_geometry_type(0);
    reader.next();
    reader.skip();
    if (reader.read_string("HasM") == "true")
        geometry.set_has_m(true);
    if (reader.read_string("HasZ") == "true")
        geometry.set_has_z(true);
    reader.skip();
    reader.read_string("AreaFieldName");
    reader.read_string("LengthFieldName");
    if (is_name(reader, "GeometryStorage"))
        reader.next();
    geometry.read_spatial_reference(reader);
    if (!reader.on_element())
        bad_xml();
}

void Table_definition::read_xml(Xml_item_reader& reader)
{
    const std::string root = reader.on_element() ? reader.name() : std::string();
    const bool feature_class_document = root == "DEFeatureClassInfo" || root == "typens:DEFeatureClassInfo";
    if (!feature_class_document && root != "DETableInfo" && root != "typens:DETableInfo")
        bad_xml();
    if (!reader.enter())
        bad_xml();
    reader.read_string("CatalogPath");
    set_name(parse_identifier_list(reader.read_string("Name")));
    require(reader, "ChildrenExpanded");
    reader.next();
    reader.skip();
    set_dataset_id(reader.read_int64("DSID"));
    for (int i = 0; i < 6; ++i)
        reader.skip();
    require(reader, "GPFieldInfoExs");
    std::optional<std::size_t> geometry_field;
    if (reader.enter()) {
        while (is_name(reader, "GPFieldInfoEx")) {
            Field_definition f;
            f.read_xml(reader);
            if (f.type() == Value_type::geometry)
                geometry_field = fields_.size();
            fields_.push_back(std::move(f));
        }
        reader.leave();
    }
    reader.next();
    reader.skip();
    reader.skip();
    require(reader, "RelationshipClassNames");
    reader.next();
    alias_name_ = reader.read_string("AliasName");
    model_name_ = reader.read_string("ModelName");
    for (int i = 0; i < 3; ++i)
        reader.skip();
    require(reader, "ExtensionProperties");
    extension_properties_ = reader.inner_xml();
    reader.next();
    if (is_name(reader, "SubtypeFieldName"))
        read_subtypes(reader);
    require(reader, "ControllerMemberships");
    if (reader.enter()) {
        for (; reader.on_element(); reader.next()) {
            const std::string type = reader.attribute("xsi:type");
            if (reader.name() != "ControllerMembership" || type.empty())
                bad_xml();
            controller_memberships_.emplace_back(type, reader.inner_xml());
        }
        reader.leave();
    }
    reader.next();
    require(reader, "EditorTrackingEnabled");
    reader.next();
    creator_field_ = reader.read_string("CreatorFieldName");
    created_at_field_ = reader.read_string("CreatedAtFieldName");
    editor_field_ = reader.read_string("EditorFieldName");
    edited_at_field_ = reader.read_string("EditedAtFieldName");
    require(reader, "IsTimeInUTC");
    if (reader.has_content())
        time_in_utc_ = reader.text() == "true";
    reader.next();
    const auto read_field_filtering = [&] {
        if (!is_name(reader, "FieldFilteringEnabled"))
            return;
        field_filtering_present_ = true;
        reader.next();
        if (is_name(reader, "FilteredFieldNames")) {
            filtered_field_names_ = reader.inner_xml();
            reader.next();
        }
    };
    read_field_filtering();
    std::string feature_type = "vexaFTSimple";
    if (feature_class_document && geometry_field)
        read_feature_class_block(reader, *geometry_field, feature_type);
    if (is_name(reader, "ChangeTracked")) {
        set_change_tracked(reader.text() == "true");
        reader.next();
    }
    read_field_filtering();
    reader.leave();
    reader.next();
    // Schema the engine cannot keep faithfully (controllers, local times with
    // editor tracking, complex features) is read but never changed.
    editable_ = controller_memberships_.empty() && !(!time_in_utc_ && has_editor_tracking())
        && feature_type == "vexaFTSimple";
}

} // namespace Vexa_runtimecore::Geodatabase
