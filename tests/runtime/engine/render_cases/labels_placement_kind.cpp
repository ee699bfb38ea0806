// Kind "labels/placement": the placing label engine run over "features" (an
// array of {"geometry": geometry JSON, "attributes": object}) labelled by one
// "label_class" (a "labelingInfo" entry; its text symbol measures 10 layout
// units per byte and 12 high, no fonts needed, and gives the per-character
// measures that labels along lines are laid out with), with "conflict_level" (1) set
// on the class, the view turned by "rotation" degrees (0) and wrapping every
// "world_width" map units (0: no wrap). Map units are the engine's screen
// units, one layout unit a pixel. The features are drawn in grey, each shown
// label's footprint as a red outline and its anchor as a blue dot. Path
// "canvas".
#include "kinds.h"

#include "cairo_reference.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_string.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "labeling/classes/label_class_json.h"
#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/Position_record.h"
#include "labeling/expressions/Attribute_map.h"
#include "labeling/placement/Placing_label_engine_2D_.h"
#include "map_renderer/setup/initialize_map_renderer.h"

#include "../labeling/placement/line_label_fixtures.h"

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace Render_cases {

using namespace Vexa_runtimecore;
using labeling_engine_fixtures::Recording_layer;
using labeling_engine_fixtures::Recording_source;
using labeling_engine_fixtures::Test_extent;
using labeling_engine_fixtures::Test_feature;
using line_label_fixtures::Line_symbol;

namespace labels_placement_kind_cpp {

using Parts = std::vector<std::vector<Geometry::Point_2D>>;

// Points, and the paths or rings of lines and areas, as label parts.
Parts parts_of(const Geometry::Geometry& geometry)
{
    Parts parts;
    // The type constants work as bit masks, except that a point is matched exactly. The multi_path
    // test has to come before the multi_vertex one: a type carrying both bits would otherwise be
    // cut into one part per vertex and lose its lines.
    const int type = geometry.get_type();
    if (type == Geometry::Geometry_type::Point) {
        parts.push_back({ static_cast<const Geometry::Point&>(geometry).get_xy() });
    } else if (type & Geometry::Geometry_kind::multi_path) {
        const auto& paths = static_cast<const Geometry::Multi_path&>(geometry);
        for (int path = 0; path < paths.get_path_count(); ++path) {
            std::vector<Geometry::Point_2D> part;
            // The path end is exclusive: a path with start 4 and end 7 takes points 4, 5 and 6. A
            // path without points still gives an empty part, so part numbers equal path numbers.
            for (int i = paths.get_path_start(path); i < paths.get_path_end(path); ++i)
                part.push_back(paths.get_xy(i));
            parts.push_back(std::move(part));
        }
    } else if (type & Geometry::Geometry_kind::multi_vertex) {
        const auto& points = static_cast<const Geometry::Multi_vertex_geometry&>(geometry);
        // Each point becomes a part of its own, so a multipoint of three points gives three
        // one-point parts, which the drawing shows as three dots.
        for (int i = 0; i < points.get_point_count(); ++i)
            parts.push_back({ points.get_xy(i) });
    } else {
        throw Case_error("a feature \"geometry\" is not a point, multipoint, polyline or polygon");
    }
    return parts;
}

// Builds the values that the label class's expression is evaluated against. Only texts and numbers
// are taken; a null, boolean, array or object member fails the case instead of being left out.
Labeling::Attribute_map attributes_of(const Common::JSON_value& value)
{
    if (value.get_type() != Common::value_object)
        throw Case_error("feature \"attributes\" is not an object");
    Labeling::Attribute_map attributes;
    Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(value));
    while (it.next()) {
        const auto& member = *it.current();
        if (member.get_type() == Common::value_string)
            attributes[it.current_key()] = static_cast<const Common::JSON_string&>(member).value();
        else if (member.get_type() & (Common::value_int32 | Common::value_int64 | Common::value_double))
            attributes[it.current_key()] = number_of(member, "an attribute");
        else
            throw Case_error("attribute \"" + it.current_key() + "\" is not a text or a number");
    }
    return attributes;
}

struct Case_feature
{
    Parts parts;
    Labeling::Attribute_map attributes;
    // Set for polygons only. The parts themselves do not tell a ring from an open line, so the
    // drawing needs this to close the outline.
    bool area = false;
};

// A view over the case's box that, in a wrapping world, also holds the
// points one period to either side: footprints come in the period whose
// right edge lies in [-W/2, W/2), which may lie beside the box.
class Case_view : public Test_extent
{
public:
    using Test_extent::Test_extent;
    bool contains_point(const Geometry::Point_2D& p) const override
    {
        if (Test_extent::contains_point(p))
            return true;
        // With a box from 0 to 100 and a period of 360, a point at x = -350 is outside, but -350 +
        // 360 = 10 is inside, so it counts as contained. Without a wrap only the plain box test
        // holds.
        return wrap > 0
            && (Test_extent::contains_point({ p.x + wrap, p.y }) || Test_extent::contains_point({ p.x - wrap, p.y }));
    }
};

// Reads the array strictly: an unknown member fails the case, so a misspelt name cannot quietly
// change what is drawn. "attributes" may be left out, which leaves the map empty.
std::vector<Case_feature> features_of(const Common::JSON_value& value)
{
    if (value.get_type() != Common::value_array)
        throw Case_error("\"features\" is not an array");
    const auto& array = static_cast<const Common::JSON_array&>(value);
    // Sized up front so that features[i] is entry i of the array; the same index later serves as
    // the feature's id in the label source.
    std::vector<Case_feature> features(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        const auto& entry = *array.get_value(i);
        if (entry.get_type() != Common::value_object)
            throw Case_error("a \"features\" entry is not an object");
        Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(entry));
        while (it.next()) {
            if (it.current_key() == "geometry") {
                // "geometry" may itself be an array, but only its first geometry is used for the
                // feature.
                const auto geometry = geometries_of(*it.current()).front();
                features[i].parts = parts_of(*geometry);
                features[i].area = geometry->get_type() == Geometry::Geometry_type::Polygon;
            }
            else if (it.current_key() == "attributes")
                features[i].attributes = attributes_of(*it.current());
            else
                throw Case_error("unknown feature member \"" + it.current_key() + "\"");
        }
        // Catches an entry that has no "geometry" member as well as a geometry that yields no
        // parts, such as a polyline without paths.
        if (features[i].parts.empty())
            throw Case_error("a feature without \"geometry\"");
    }
    return features;
}

// The fallback stands in only for an absent member. One that is present goes through number_of,
// with its quoted name passed along for the message.
double optional_number(const Render_case& c, const char* name, double fallback)
{
    const auto json = c.member(name);
    return json ? number_of(*json, std::string("\"") + name + "\"") : fallback;
}

// Map units to the image's pixels, y down.
struct Pixel_mapping
{
    // Held by reference, so the case must outlive the mapping.
    const Render_case& c;
    double x(double map_x) const { return (map_x - c.view[0]) / (c.view[2] - c.view[0]) * c.width; }
    // Measured down from the top of the view: with a view from y = 0 to 100 and an image 200 high,
    // map y = 25 gives (100 - 25) / 100 * 200 = 150.
    double y(double map_y) const { return (c.view[3] - map_y) / (c.view[3] - c.view[1]) * c.height; }
};

// Adds the points to the current path as one open run and draws nothing yet. The caller closes and
// strokes it; cairo's stroke and fill clear the path, so each part starts afresh.
void trace(cairo_t* cr, const Pixel_mapping& to_pixels, const std::vector<Geometry::Point_2D>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, to_pixels.x(points[i].x), to_pixels.y(points[i].y));
        else
            cairo_line_to(cr, to_pixels.x(points[i].x), to_pixels.y(points[i].y));
    }
}

} // namespace labels_placement_kind_cpp

void render_labels_placement(const Render_case& c, Kit::Bitmap& image)
{
    using namespace labels_placement_kind_cpp;
    // Polygons triangulate through the map renderer's tessellator.
    Map_renderer::initialize_map_renderer();
    const auto features_json = c.member("features");
    const auto class_json = c.member("label_class");
    if (!features_json || !class_json)
        throw Case_error("labels/placement needs \"features\" and \"label_class\"");
    const std::vector<Case_feature> features = features_of(*features_json);
    // The class reader takes text, so the parsed member is written out as JSON again. The
    // Line_symbol passed with it does the measuring, which keeps label sizes independent of
    // installed fonts.
    const auto label_class
        = Labeling::create_label_class_from_json(class_json->to_string(), std::make_shared<Line_symbol>());
    if (!label_class)
        throw Case_error("\"label_class\" is not a valid label class");
    // A fraction is cut off by the cast: 1.9 becomes 1. The level is set before the class joins
    // the engine.
    label_class->set_conflict_level(static_cast<std::int32_t>(optional_number(c, "conflict_level", 1)));

    // Declared before the engine that is created over it, so it is destroyed after the engine.
    Recording_layer layer;
    const auto engine = Labeling::Placing_label_engine_2D_::create(layer);
    const auto source = std::make_shared<Recording_source>();
    const std::int32_t source_id = engine->add_data_source(source);
    engine->set_data_source_visible(source_id, true);
    engine->add_label_class(label_class, source_id);
    for (std::size_t i = 0; i < features.size(); ++i) {
        // The label text is worked out here and stored with the feature, under an id made of the
        // source's id and the feature's index. All features must be in the source before process()
        // runs.
        const std::string text = label_class->expression().evaluate(features[i].attributes).to_string();
        source->features.push_back(
            Test_feature { { source_id, static_cast<std::int64_t>(i) }, features[i].parts, text, 6 });
    }
    // Map units per pixel: a view 200 units wide on a 400 pixel image gives 0.5. Only the width is
    // used, so the view and the image need the same proportions for this to hold vertically as
    // well.
    const double unit_size = (c.view[2] - c.view[0]) / c.width;
    const double world_width = optional_number(c, "world_width", 0);
    engine->set_view(std::make_shared<Case_view>(Geometry::Envelope_2D(c.view[0], c.view[1], c.view[2], c.view[3]),
        1000, world_width, unit_size, optional_number(c, "rotation", 0)));
    engine->process();

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, c.height);
    cairo_t* cr = cairo_create(surface);
    // The drawing goes to a cairo surface of its own, so the background is painted again here.
    // SOURCE stores the colour with its alpha unblended; OVER is then restored so that shapes
    // blend onto it.
    cairo_set_source_rgba(cr, c.background[0] / 255.0, c.background[1] / 255.0, c.background[2] / 255.0,
        c.background[3] / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr, c.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    const Pixel_mapping to_pixels { c };
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.55, 0.55, 0.55, 1);
    for (const Case_feature& feature : features) {
        for (const auto& part : feature.parts) {
            // Choosing by the number of points, not by geometry type, also turns a path of a
            // single point into a dot, where a stroked line would have no length.
            if (part.size() == 1) {
                cairo_arc(cr, to_pixels.x(part[0].x), to_pixels.y(part[0].y), 3, 0, 6.283185307179586);
                cairo_fill(cr);
            } else {
                trace(cr, to_pixels, part);
                if (feature.area)
                    cairo_close_path(cr);
                cairo_stroke(cr);
            }
        }
    }
    for (const auto& family : engine->families().list()) {
        for (const auto& label : family->label_families) {
            for (const Labeling::Position_record& record : label->records()) {
                // Records that are not shown are passed over, so the picture holds only the labels
                // that are visible after process().
                if (!record.shown)
                    continue;
                // Set again for each record, because the anchor below switches the colour to blue.
                cairo_set_source_rgba(cr, 0.85, 0.1, 0.1, 1);
                // In a wrapping world also one period to either side.
                for (const double shift : { 0.0, world_width, -world_width }) {
                    // With a period of 360 and a box from 0 to 100, a footprint at x = -350 to
                    // -340 shows up only in the copy shifted by +360, at 10 to 20. Copies that
                    // fall outside the image are clipped by cairo.
                    for (const Labeling::Label_quad& quad : record.footprint.quads) {
                        std::vector<Geometry::Point_2D> corners(quad.corners, quad.corners + 4);
                        for (Geometry::Point_2D& corner : corners)
                            corner.x += shift;
                        trace(cr, to_pixels, corners);
                        cairo_close_path(cr);
                        cairo_stroke(cr);
                    }
                    // Without a wrap the three shifts coincide, so one pass is enough. Stroking
                    // the same outline three times would darken its antialiased edges.
                    if (world_width <= 0)
                        break;
                }
                // Unlike the footprint, the anchor is drawn once, unshifted, so it can fall
                // outside the image while a shifted outline is inside.
                const Geometry::Point_2D anchor = record.render_position.point();
                cairo_set_source_rgba(cr, 0.1, 0.2, 0.9, 1);
                cairo_arc(cr, to_pixels.x(anchor.x), to_pixels.y(anchor.y), 2.5, 0, 6.283185307179586);
                cairo_fill(cr);
            }
        }
    }
    cairo_destroy(cr);
    copy_cairo_surface(surface, image);
    cairo_surface_destroy(surface);
}

} // namespace Render_cases
