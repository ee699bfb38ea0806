#include "map_renderer/graphics_layers/Graphics_container_label_data_source.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Exception.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/normalize_x_to_period.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/device/display_dpi.h"
#include "labeling/classes/Extent.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Feature_recognizer.h"
#include "map_renderer/display/wrap_around_helpers.h"
#include "map_renderer/graphics_layers/Graphics_container.h"
#include "map_renderer/symbols/Symbol.h"

#include <algorithm>
#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Geometry::Point_2D;

void report_skipped_graphic(const std::exception& error)
{
    if (const auto* engine_error = dynamic_cast<const Common::Exception*>(&error))
        std::fprintf(stderr,
            "Exception thrown in Graphics_container_label_data_source::get_next_feature() - \"%s\" - \"%s\"\n",
            engine_error->what(), engine_error->message().c_str());
    else
        std::fprintf(stderr, "Exception thrown in Graphics_container_label_data_source::get_next_feature() - \"%s\"\n",
            error.what());
}

// A where clause that calls functions fails on every graphic alike: said once
// for the read, which then gives nothing.
void report_refused_class(const Labeling::Label_class_& label_class)
{
    const Common::Not_implemented_exception error(
        "Functions in where clause evaluation", Common::facility_label_where_clause);
    std::fprintf(stderr,
        "Exception thrown in Graphics_container_label_data_source::begin_read() - \"%s\" - \"%s\" - label class %d "
        "skipped\n",
        error.what(), error.message().c_str(), static_cast<int>(label_class.id()));
}

// One path or ring of a multipath as a geometry of the same kind.
std::shared_ptr<Geometry::Geometry> single_path(const Geometry::Multi_path& source, int path)
{
    std::shared_ptr<Geometry::Multi_path> part;
    if (source.get_type() == Geometry::Geometry_type::Polygon)
        part = std::make_shared<Geometry::Polygon>();
    else
        part = std::make_shared<Geometry::Polyline>();
    part->add_path(source, path, true);
    return part;
}

bool has_curves(const Geometry::Multi_path& path)
{
    const auto* impl = static_cast<const Geometry::Multi_path_impl*>(path.get_impl());
    return impl != nullptr && impl->get_curve_count() > 0;
}

} // namespace

Graphics_container_label_data_source::Graphics_container_label_data_source(
    std::weak_ptr<const Graphics_container> container)
    : m_container(std::move(container))
{ }

void Graphics_container_label_data_source::begin_query(const std::shared_ptr<Labeling::Label_class_>& label_class,
    const std::shared_ptr<const Labeling::Extent>& view, const std::vector<Labeling::Feature_key>& keys,
    const std::shared_ptr<Labeling::Feature_recognizer>& recognizer)
{
    m_sp_label_class = label_class;
    m_sp_recognizer = recognizer;
    m_sp_view = view;
    m_view_boxes = view ? view->view_boxes() : std::vector<Geometry::Envelope_2D> {};
    m_world_width = view ? view->world_width() : 0;
    m_ids.clear();
    m_cursor = -1;
    m_filter_by_where_clause = false;
    m_attributes.clear();
    if (!label_class || !view)
        return;
    for (const std::string& field : label_class->expression().fields())
        m_attributes.emplace(field, Variant());
    // A clause that failed to parse selects every graphic.
    if (!label_class->where_clause_is_empty() && label_class->where_clause_status() == 1) {
        if (label_class->where_clause().function_flag() == 2) {
            report_refused_class(*label_class);
            return;
        }
        m_filter_by_where_clause = true;
        for (const std::string& field : label_class->where_clause().fields())
            m_attributes.emplace(field, Variant());
    }
    const auto container = m_container.lock();
    if (!container)
        return;
    if (keys.empty()) {
        // In the order the graphics were added: the container keeps no
        // order, and the engine places the features it reads first first.
        m_ids = container->graphic_ids();
        std::sort(m_ids.begin(), m_ids.end());
        return;
    }
    m_ids.reserve(keys.size());
    for (const Labeling::Feature_key& key : keys)
        m_ids.push_back(static_cast<std::int32_t>(key.feature_id));
}

bool Graphics_container_label_data_source::next_feature(Labeling::Feature_data<2>& record)
{
    const auto container = m_container.lock();
    if (!container)
        return false;
    for (;;) {
        record.clear_parts();
        ++m_cursor;
        if (m_cursor < 0 || static_cast<std::size_t>(m_cursor) >= m_ids.size())
            return false;
        if (read_graphic(*container, m_ids[static_cast<std::size_t>(m_cursor)], record))
            return true;
    }
}

bool Graphics_container_label_data_source::read_graphic(
    const Graphics_container& container, std::int32_t id, Labeling::Feature_data<2>& record)
{
    try {
        return fill_record(container, id, record);
    } catch (const std::exception& error) {
        report_skipped_graphic(error);
        return false;
    }
}

bool Graphics_container_label_data_source::fill_record(
    const Graphics_container& container, std::int32_t id, Labeling::Feature_data<2>& record)
{
    bool visible = false;
    std::shared_ptr<Geometry::Geometry> geometry;
    std::shared_ptr<Symbol> symbol;
    if (!container.graphic_label_inputs(id, visible, geometry, symbol, m_attributes) || !visible)
        return false;
    if (!geometry || geometry->is_empty() || geometry->get_dimension() > 2)
        return false;
    const Labeling::Label_class_& label_class = *m_sp_label_class;
    if (m_filter_by_where_clause && !label_class.where_clause().matches(m_attributes))
        return false;
    const Labeling::Feature_key key { this->id, id };
    if (m_sp_recognizer && m_sp_recognizer->recognize(key))
        return false;
    if (!offer_geometry(geometry, record) || !symbol)
        return false;
    record.set_key(key);
    record.set_symbol_size(symbol_size(symbol));
    record.set_text(label_class.label_text(m_attributes));
    return true;
}

bool Graphics_container_label_data_source::offer_geometry(
    const std::shared_ptr<Geometry::Geometry>& geometry, Labeling::Feature_data<2>& record) const
{
    const int type = geometry->get_type();
    if (type == Geometry::Geometry_type::Point)
        return offer_point(static_cast<const Geometry::Point&>(*geometry).get_xy(), record);
    if (type == Geometry::Geometry_type::Multi_point) {
        const auto& points = static_cast<const Geometry::Multi_point&>(*geometry);
        bool accepted = false;
        for (int i = 0; i < points.get_point_count(); ++i)
            accepted = offer_point(points.get_xy(i), record) || accepted;
        return accepted;
    }
    if (type == Geometry::Geometry_type::Envelope) {
        auto ring = std::make_shared<Geometry::Polygon>();
        ring->add_envelope(static_cast<const Geometry::Envelope&>(*geometry), false);
        return offer_part(ring, record);
    }
    const auto* paths = dynamic_cast<const Geometry::Multi_path*>(geometry.get());
    if (paths == nullptr)
        return false;
    if (paths->get_path_count() <= 1)
        return offer_part(geometry, record);
    bool accepted = false;
    for (int p = 0; p < paths->get_path_count(); ++p)
        accepted = offer_part(single_path(*paths, p), record) || accepted;
    return accepted;
}

bool Graphics_container_label_data_source::offer_point(Point_2D point, Labeling::Feature_data<2>& record) const
{
    if (!m_sp_view->contains_point(point)) {
        if (!(m_world_width > 0))
            return false;
        Geometry::normalize_x_to_period(point, m_world_width);
        if (!m_sp_view->contains_point(point))
            return false;
    }
    record.add_point_part(point);
    return true;
}

bool Graphics_container_label_data_source::offer_part(
    const std::shared_ptr<Geometry::Geometry>& part, Labeling::Feature_data<2>& record) const
{
    std::vector<std::shared_ptr<Geometry::Geometry>> copies;
    const Geometry::Envelope_2D no_margins;
    for (const Geometry::Envelope_2D& box : m_view_boxes) {
        std::vector<std::shared_ptr<Geometry::Geometry>> meeting;
        add_wrap_around_copies(meeting, part, m_world_width, box, no_margins);
        // A copy that meets both boxes of a view across the world's edge is
        // one part, not two.
        for (auto& copy : meeting) {
            if (std::find(copies.begin(), copies.end(), copy) != copies.end())
                continue;
            Geometry::Envelope_2D envelope;
            copy->query_envelope_2D(envelope);
            const bool known = std::any_of(copies.begin(), copies.end(), [&](const auto& other) {
                Geometry::Envelope_2D other_envelope;
                other->query_envelope_2D(other_envelope);
                return other_envelope.xmin == envelope.xmin;
            });
            if (!known)
                copies.push_back(std::move(copy));
        }
    }
    if (copies.empty())
        return false;
    for (const auto& copy : copies) {
        const auto* path = dynamic_cast<const Geometry::Multi_path*>(copy.get());
        if (path == nullptr || path->is_empty() || path->get_point_count() < 2 || has_curves(*path))
            return false;
    }
    bool added = false;
    for (const auto& copy : copies) {
        const auto& path = static_cast<const Geometry::Multi_path&>(*copy);
        const int n = path.get_point_count();
        Point_2D* points = record.new_part(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            points[i] = path.get_xy(i);
        added = added || points != nullptr;
    }
    return added;
}

double Graphics_container_label_data_source::symbol_size(const std::shared_ptr<Symbol>& symbol)
{
    if (symbol != m_sp_measured_symbol) {
        const Geometry::Envelope_2D bounds = symbol->envelope();
        const double points = bounds.is_empty() ? 0.0 : std::max(bounds.get_width(), bounds.ymax - bounds.ymin);
        m_symbol_size = points * HAL::display_dpi() / HAL::points_per_inch();
        m_sp_measured_symbol = symbol;
    }
    return m_symbol_size;
}

} // namespace Vexa_runtimecore::Map_renderer
