// Initialising a feature layer from its layer JSON: the service layer
// information and, when the cache keeps one, the advanced drawing
// information whose "drawingInfo" replaces the layer's.

#include "map_renderer/features/Feature_source_layer.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "geometry/formats/json/json_spatial_reference_import.h"
#include "geometry/model/Envelope.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "labeling/classes/Label_class.h"
#include "labeling/classes/Label_class_.h"
#include "map_renderer/display/spatial_reference_matching.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/features/Layer_time_info.h"
#include "map_renderer/features/service_layer_json.h"
#include "map_renderer/renderers/apply_symbol_layer_drawing.h"
#include "map_renderer/renderers/row_numbers.h"
#include "map_renderer/symbols/Text_symbol_label_class_factory.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace Feature_source_layer_json {

// Empty text stands for "no such information" and gives null, which initialize_from_json accepts
// for either object. Other text goes to the JSON parser.
std::shared_ptr<Common::JSON_object> parsed_or_none(const std::string& text)
{
    return text.empty() ? nullptr : std::make_shared<Common::JSON_object>(text);
}

// The object's "drawingInfo", or null when it has none.
std::shared_ptr<Common::JSON_object> drawing_info_of(const std::shared_ptr<Common::JSON_object>& object)
{
    return object && has_member(*object, "drawingInfo") ? object->get_object("drawingInfo") : nullptr;
}

// True when the member exists and holds a JSON object. read_drawing_info uses it to ignore a
// "symbolLayerDrawing" of another type, such as null or a number, instead of asking for an object
// that is not there.
bool is_object_member(const Common::JSON_object& object, const char* name)
{
    return has_member(object, name) && object.get_value(name)->get_type() == Common::value_object;
}

std::shared_ptr<Geometry::Spatial_reference> read_spatial_reference(const Common::JSON_object& reference)
{
    // The importer reads from a token stream, so the object is written back to text and parsed
    // again. The first next_token moves the parser onto the opening token, where the import
    // starts.
    Common::JSON_parser parser(reference.to_string());
    parser.next_token();
    return Geometry::import_json_spatial_reference(parser);
}

// Projects an extent and gives the bounding box of the result. When the projection yields no
// geometry the box stays empty, and read_extent then sets no extent from it.
Geometry::Envelope_2D projected(const Geometry::Envelope_2D& extent,
    const std::shared_ptr<Geometry::Spatial_reference>& from, const std::shared_ptr<Geometry::Spatial_reference>& to)
{
    const auto transformation = Geometry::Projection_transformation::create(from, to);
    const std::shared_ptr<Geometry::Geometry> result = Geometry::Operator_project::local()->execute(
        std::make_shared<Geometry::Envelope>(extent), transformation, nullptr);
    Geometry::Envelope_2D bounds;
    if (result)
        result->query_envelope_2D(bounds);
    return bounds;
}

} // namespace Feature_source_layer_json

// Reads the two JSON texts kept with the feature source and hands them on parsed; all the real
// set-up is in initialize_from_json.
void Feature_source_layer::initialize(const std::shared_ptr<Feature_cache::Feature_source>& feature_source,
    const std::shared_ptr<Labeling::Label_class_factory>& label_class_factory)
{
    std::string info;
    std::string drawing;
    feature_source->read_item_info(info, drawing);
    initialize_from_json(feature_source, Feature_source_layer_json::parsed_or_none(info),
        Feature_source_layer_json::parsed_or_none(drawing), label_class_factory);
}

// Sets the layer up in an order the steps depend on: the source and field names first, then
// renderer and opacity, spatial reference, layer information, extent and labels. read_extent needs
// feature_source_, and the label classes are checked against field_names_.
void Feature_source_layer::initialize_from_json(const std::shared_ptr<Feature_cache::Feature_source>& feature_source,
    const std::shared_ptr<Common::JSON_object>& layer_info,
    const std::shared_ptr<Common::JSON_object>& advanced_drawing_info,
    const std::shared_ptr<Labeling::Label_class_factory>& label_class_factory)
{
    // Tested before anything is touched, so a second call leaves the layer as it was.
    if (initialized())
        throw Common::Invalid_call_exception("Layer has already been initialized!");
    feature_cache_ = feature_source->cache();
    feature_source_ = feature_source;
    // Names are kept in lower case, and every lookup in this set must lower its key in the same
    // way. "Pop_2010" is stored as "pop_2010".
    field_names_.clear();
    for (const Geodatabase::Field_definition& field : feature_source->table()->definition().fields())
        field_names_.insert(lower_case_name(field.name()));

    // The advanced information wins as a whole: if it has a "drawingInfo", the layer's own is not
    // consulted, not even for members the advanced one lacks.
    std::shared_ptr<Common::JSON_object> drawing_info = Feature_source_layer_json::drawing_info_of(advanced_drawing_info);
    if (!drawing_info)
        drawing_info = Feature_source_layer_json::drawing_info_of(layer_info);
    if (drawing_info)
        read_drawing_info(*drawing_info);
    // Set before the layer information is read. A source without a reference can still take one
    // from the JSON extent, in read_extent.
    if (feature_source->spatial_reference())
        set_spatial_references(feature_source->spatial_reference());
    if (layer_info)
        read_layer_info(*layer_info);
    // The table is measured when the JSON gave no usable extent. An empty table leaves the layer
    // without one.
    if (!extent()) {
        const std::shared_ptr<Geometry::Envelope> table_extent = feature_source->table()->calculate_extent();
        if (table_extent && !table_extent->is_empty()) {
            Geometry::Envelope_2D bounds;
            table_extent->query_envelope_2D(bounds);
            set_full_extent(bounds);
        }
    }
    if (drawing_info)
        read_labeling_info(*drawing_info, label_class_factory);
    {
        const auto self = std::static_pointer_cast<Feature_source_layer>(shared_from_this());
        Layer_change_scope scope(self);
        if (scope.attached())
            feature_source->add_data_changed_callback(self);
    }
    // Set last, so an exception in any step above does not leave the layer marked as initialised.
    m_initialized = true;
}

void Feature_source_layer::read_drawing_info(const Common::JSON_object& drawing_info)
{
    if (has_member(drawing_info, "transparency")) {
        // Text such as "nan" reads as a number that no clamp can bound; the
        // layer then keeps its opacity rather than drawing with none.
        const double transparency = drawing_info.get_double("transparency");
        // Transparency counts in percent from opaque, opacity from 0 to 1 the other way round: 30
        // becomes (100 - 30) / 100 = 0.7.
        if (!std::isnan(transparency))
            set_opacity(static_cast<float>((100.0 - transparency) / 100.0));
    }
    if (!has_member(drawing_info, "renderer"))
        return;
    std::shared_ptr<Renderer> renderer
        = Renderer::create_from_json_text(drawing_info.get_object("renderer")->to_string());
    // Symbol layer drawing changes the renderer itself, so it is applied before set_renderer makes
    // the renderer the layer's. Without a renderer it is skipped.
    if (renderer && Feature_source_layer_json::is_object_member(drawing_info, "symbolLayerDrawing")) {
        const std::shared_ptr<Common::JSON_object> drawing = drawing_info.get_object("symbolLayerDrawing");
        if (has_member(*drawing, "useSymbolLayerDrawing")) {
            const bool use = drawing->get_bool("useSymbolLayerDrawing");
            // The change is marked just when the flag differs, so reading the same value again
            // causes no notice.
            if (use != use_symbol_layer_drawing()) {
                set_use_symbol_layer_drawing(use);
                mark_changed();
            }
        }
        apply_symbol_layer_drawing(*renderer, *drawing);
    }
    // The renderer may be null here if the text gave none; draw_items and pick return early in
    // that case.
    set_renderer(std::move(renderer));
}

// Takes over the layer's own settings. Apart from type and name, a member that is absent leaves
// the present setting alone.
void Feature_source_layer::read_layer_info(const Common::JSON_object& layer_info)
{
    // Checked first, so JSON of another kind changes none of the settings below.
    if (layer_info.get_string("type") != "Feature Layer")
        throw Common::Invalid_argument_exception("JSON does not describe a feature layer.");
    set_name(layer_info.get_string("name"));
    if (has_member(layer_info, "timeInfo")) {
        // Filled completely before it is assigned: if reading the time fields throws, time_info_
        // and m_time_aware keep their values. Once both are set, where_clause adds the time
        // condition.
        auto time_info = std::make_shared<Layer_time_info>();
        time_info->read_time_fields(*layer_info.get_object("timeInfo"));
        time_info_ = std::move(time_info);
        m_time_aware = true;
        mark_changed();
    }
    if (has_member(layer_info, "extent"))
        read_extent(*layer_info.get_object("extent"));
    if (has_member(layer_info, "minScale"))
        set_min_scale(layer_info.get_double("minScale"));
    if (has_member(layer_info, "maxScale"))
        set_max_scale(layer_info.get_double("maxScale"));
    if (has_member(layer_info, "defaultVisibility"))
        set_visible(layer_info.get_bool("defaultVisibility"));
}

// Reads the extent and brings it into the spatial reference of the table, since it is stored next
// to the table's own coordinates. Members are optional: a spatial reference without "xmin" can
// still serve a table that has none.
void Feature_source_layer::read_extent(const Common::JSON_object& extent)
{
    Geometry::Envelope_2D bounds;
    if (has_member(extent, "xmin")) {
        bounds.set_coords(extent.get_double("xmin"), extent.get_double("ymin"), extent.get_double("xmax"),
            extent.get_double("ymax"));
        bounds.normalize();
    }
    if (has_member(extent, "spatialReference")) {
        const std::shared_ptr<Geometry::Spatial_reference> reference
            = Feature_source_layer_json::read_spatial_reference(*extent.get_object("spatialReference"));
        const std::shared_ptr<Geometry::Spatial_reference>& own = feature_source_->spatial_reference();
        // The table has no reference, so the JSON's is adopted; the bounds are already in it and
        // need no projecting.
        if (!own) {
            if (reference)
                set_spatial_references(reference);
        } else if (reference && !bounds.is_empty() && !spatial_references_match(reference, own)) {
            bounds = Feature_source_layer_json::projected(bounds, reference, own);
        }
    }
    // An empty box is not stored, which lets initialize_from_json fall back on the extent of the
    // table.
    if (!bounds.is_empty())
        set_full_extent(bounds);
}

// Creates the label classes of "labelingInfo". A missing member or null means no labels, any other
// type than an array throws, and a class naming an unknown field is refused with a message while
// the rest are still read.
void Feature_source_layer::read_labeling_info(
    const Common::JSON_object& drawing_info, const std::shared_ptr<Labeling::Label_class_factory>& factory)
{
    if (!has_member(drawing_info, "labelingInfo"))
        return;
    const std::shared_ptr<Common::JSON_value>& value = drawing_info.get_value("labelingInfo");
    if (value->get_type() == Common::value_null)
        return;
    if (value->get_type() != Common::value_array)
        throw Common::Internal_error_exception("LabelingInfo must be a JSON array.");
    const auto& classes = static_cast<const Common::JSON_array&>(*value);
    const Text_symbol_label_class_factory reader;
    // The cast gives both branches one type, so made_by refers to the caller's factory or to the
    // local reader itself and no copy is made. The reader must outlive the loop.
    const Labeling::Label_class_factory& made_by
        = factory ? *factory : static_cast<const Labeling::Label_class_factory&>(reader);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        std::shared_ptr<Labeling::Label_class> label_class
            = made_by.create_from_json(classes.get_value(i)->to_string(), nullptr);
        if (!label_class)
            continue;
        // The index in the message is the position in the JSON array, from 0 and counting skipped
        // entries: the third class is reported as labelingInfo[2].
        if (const std::optional<std::string> field = unknown_label_field(*label_class)) {
            refused_label_classes_.push_back("The label class labelingInfo[" + std::to_string(i)
                + "] names the field \"" + *field + "\", which the table does not have: it labels nothing.");
            continue;
        }
        // Only classes of the engine's own kind can be handed to it.
        if (auto engine_class = std::dynamic_pointer_cast<Labeling::Label_class_>(label_class))
            add_label_class(engine_class);
        // Kept for every accepted class, including those of another kind that the engine was not
        // given.
        label_classes_.push_back(std::move(label_class));
    }
}

// Gives the first field the table lacks, looking through the label expression before the where
// clause, or nothing when all are known. The name is returned in its own spelling for the message,
// though the comparison ignores case.
std::optional<std::string> Feature_source_layer::unknown_label_field(const Labeling::Label_class& label_class) const
{
    for (const std::set<std::string>* fields :
        { &label_class.expression().fields(), &label_class.where_clause().fields() })
        for (const std::string& field : *fields)
            if (field_names_.count(lower_case_name(field)) == 0)
                return field;
    return std::nullopt;
}

} // namespace Vexa_runtimecore::Map_renderer
