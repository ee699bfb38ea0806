#include "map_renderer/graphics_layers/Graphics_container_label_data_source.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Exception.h"
#include "geometry/model/Geometry.h"
#include "labeling/classes/Extent.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Feature_recognizer.h"
#include "labeling/expressions/Expression_token.h"
#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/graphics_layers/Graphics_container.h"
#include "map_renderer/graphics_layers/label_symbol_size.h"
#include "map_renderer/symbols/Symbol.h"

#include <algorithm>
#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

namespace {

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
    m_label_field = nullptr;
    m_sp_recognizer = recognizer;
    m_sp_view = view;
    m_view_parts = Label_view_parts(view);
    m_ids.clear();
    m_cursor = -1;
    m_filter_by_where_clause = false;
    m_attributes.clear();
    m_where_fields.clear();
    m_where_values.clear();
    if (!label_class || !view)
        return;
    m_label_field = label_class->expression().single_field();
    if (!m_label_field) {
        for (const std::string& field : label_class->expression().fields())
            m_attributes.emplace(field, Variant());
    }
    // A clause that failed to parse selects every graphic.
    if (!label_class->where_clause_is_empty() && label_class->where_clause_status() == 1) {
        if (label_class->where_clause().function_flag() == 2) {
            report_refused_class(*label_class);
            return;
        }
        m_filter_by_where_clause = true;
        for (const std::string& field : label_class->where_clause().fields())
            m_where_fields.push_back(&field);
        m_where_values.assign(m_where_fields.size(), &m_absent_value);
    }
    const auto container = m_container.lock();
    if (!container)
        return;
    if (keys.empty()) {
        // In the order the graphics were added: the engine places the
        // features it reads first first.
        m_ids = container->graphic_ids_ascending();
        return;
    }
    m_ids.reserve(keys.size());
    for (const Labeling::Feature_key& key : keys)
        m_ids.push_back(static_cast<std::int32_t>(key.feature_id));
}

bool Graphics_container_label_data_source::next_feature(Labeling::Feature_data<2>& record)
{
    // A run of graphics at a time: one hold of the container for the
    // graphics a feature skips.
    constexpr std::size_t run = 64;
    const auto container = m_container.lock();
    if (!container)
        return false;
    while (m_cursor >= -1 && static_cast<std::size_t>(m_cursor + 1) < m_ids.size()) {
        const auto first = static_cast<std::size_t>(m_cursor + 1);
        bool taken = false;
        const std::size_t visited = container->visit_label_graphics(
            m_ids.data() + first, std::min(run, m_ids.size() - first), [&](std::int32_t id, const Graphic& graphic) {
                taken = read_graphic(id, graphic, record);
                return taken;
            });
        m_cursor += static_cast<std::int32_t>(visited);
        if (taken)
            return true;
    }
    m_cursor = static_cast<std::int32_t>(m_ids.size());
    record.clear_parts();
    return false;
}

bool Graphics_container_label_data_source::read_graphic(
    std::int32_t id, const Graphic& graphic, Labeling::Feature_data<2>& record)
{
    record.clear_parts();
    try {
        return fill_record(id, graphic, record);
    } catch (const std::exception& error) {
        report_skipped_graphic(error);
        return false;
    }
}

bool Graphics_container_label_data_source::fill_record(
    std::int32_t id, const Graphic& graphic, Labeling::Feature_data<2>& record)
{
    if (!graphic.visible())
        return false;
    const std::shared_ptr<Geometry::Geometry>& geometry = graphic.geometry();
    if (!geometry || geometry->is_empty() || geometry->get_dimension() > 2)
        return false;
    const Labeling::Label_class_& label_class = *m_sp_label_class;
    if (m_filter_by_where_clause) {
        graphic.find_attributes(m_where_fields, m_where_values, m_absent_value);
        if (!label_class.where_clause().matches(graphic.attribute_map(), m_where_values))
            return false;
    }
    const Labeling::Feature_key key { this->id, id };
    if (m_sp_recognizer && m_sp_recognizer->recognize(key))
        return false;
    const std::shared_ptr<Symbol>& symbol = graphic.symbol();
    if (!m_view_parts.add(geometry, record) || !symbol)
        return false;
    record.set_key(key);
    record.set_symbol_size(symbol_size(symbol));
    if (m_label_field) {
        record.set_text(Labeling::value_to_label_text(graphic.attribute(*m_label_field)));
        return true;
    }
    graphic.read_attributes(m_attributes);
    record.set_text(label_class.label_text(m_attributes));
    return true;
}

double Graphics_container_label_data_source::symbol_size(const std::shared_ptr<Symbol>& symbol)
{
    if (symbol != m_sp_measured_symbol) {
        m_symbol_size = label_symbol_size(*symbol);
        m_sp_measured_symbol = symbol;
    }
    return m_symbol_size;
}

} // namespace Vexa_runtimecore::Map_renderer
