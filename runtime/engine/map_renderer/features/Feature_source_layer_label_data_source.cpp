/*
 * Feeds the labeling engine the rows of a feature layer, one feature per call, with label text,
 * symbol size and the parts of its shape in view. begin_query prepares the SQL pieces for one
 * label class and view and must come before next_feature, which then pulls rows until it returns
 * false. Behind it, start_next_query steps through the id pages of each view box, run_query opens
 * the cursor and read_row turns a row into a record or rejects it. The current cursor, box count
 * and page are shared by these steps. The layer is held weakly, so labeling ends when the layer is
 * gone.
 */
#include "map_renderer/features/Feature_source_layer_label_data_source.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Exception.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/tables/Table.h"
#include "geometry/model/Envelope.h"
#include "labeling/classes/Extent.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Feature_recognizer.h"
#include "map_renderer/features/label_value.h"
#include "map_renderer/graphics_layers/label_symbol_size.h"
#include "map_renderer/renderers/row_numbers.h"
#include "map_renderer/symbols/Symbol.h"

#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;

namespace Feature_label_source_helpers {

// Tests the most specific type first: a geodatabase exception is also a Common::Exception, so the
// second branch would otherwise take it. The dynamic_cast that succeeded is what makes the
// static_cast in that branch valid.
void report_failure(const std::exception& error)
{
    constexpr const char* where = "Feature_source_layer::Feature_source_layer_label_data_source::get_next_feature()";
    if (dynamic_cast<const Gdb::Geodatabase_exception*>(&error) != nullptr)
        std::fprintf(stderr, "Geodatabase exception thrown in %s - \"%s\", \n", where,
            static_cast<const Common::Exception&>(error).message().c_str());
    else if (const auto* engine_error = dynamic_cast<const Common::Exception*>(&error))
        std::fprintf(stderr, "Exception thrown in %s - \"%s\" - \"%s\"\n", where, engine_error->what(),
            engine_error->message().c_str());
    else
        std::fprintf(stderr, "Exception thrown in %s - \"%s\"\n", where, error.what());
}

// An empty envelope counts as 0, as its width and height have no meaning to multiply.
double area(const Geometry::Envelope_2D& envelope)
{
    return envelope.is_empty() ? 0.0 : envelope.get_width() * envelope.get_height();
}

} // namespace Feature_label_source_helpers

using Feature_source_layer_label_data_source = Feature_source_layer::Feature_source_layer_label_data_source;

Feature_source_layer_label_data_source::Feature_source_layer_label_data_source(
    const std::shared_ptr<Feature_source_layer>& layer)
    : m_layer(layer)
    , m_field_names(layer->field_names().begin(), layer->field_names().end())
{ }

void Feature_source_layer_label_data_source::begin_query(const std::shared_ptr<Labeling::Label_class_>& label_class,
    const std::shared_ptr<const Labeling::Extent>& view, const std::vector<Labeling::Feature_key>& keys,
    const std::shared_ptr<Labeling::Feature_recognizer>& recognizer)
{
    // The reader was built on the cursor, so it goes first. start_next_query keeps the same order.
    m_reader.reset();
    m_cursor.reset();
    m_id_pages.clear();
    m_id_filter.clear();
    m_envelopes_queried = 0;
    m_page = 0;
    // Forgetting the symbol makes read_row measure the size again for the first row of the new
    // query.
    m_last_symbol.reset();
    const auto layer = m_layer.lock();
    if (!layer || !label_class)
        return;
    m_label_class = label_class;
    m_recognizer = recognizer;
    m_view = view;
    // Without a view there are no boxes, and next_feature ends at once.
    m_view_boxes = view ? view->view_boxes() : std::vector<Geometry::Envelope_2D> {};
    m_view_parts = Label_view_parts(view);

    // Labels show the rows of every time: only the definition expression
    // narrows them.
    m_where_clause = label_class->where_clause_text();
    const std::string layer_clause = layer->where_clause(Time_extent {});
    if (!layer_clause.empty())
        m_where_clause = m_where_clause.empty() ? layer_clause : m_where_clause + " AND " + layer_clause;

    const std::string id_field = Feature_cache::Data_source::quote_identifier(layer->feature_source_->oid_field());
    // Builds a condition on the object id from a range of ids: 4 and 7 give the quoted id field
    // followed by IN ('4','7').
    const auto id_list = [&](auto begin, auto end) {
        std::string list = id_field + " IN (";
        for (auto it = begin; it != end; ++it)
            list += (it == begin ? "'" : ",'") + std::to_string(*it) + "'";
        return list + ")";
    };
    std::vector<std::int64_t> ids;
    ids.reserve(keys.size());
    for (const Labeling::Feature_key& key : keys)
        ids.push_back(key.feature_id);
    // A short list goes straight into the where clause. A long one is split into pages, each its
    // own query. An empty list also takes the second branch but leaves both the filter and the
    // pages empty, which means every row is wanted.
    if (!ids.empty() && ids.size() <= ids_per_query) {
        const std::string clause = id_list(ids.begin(), ids.end());
        m_where_clause = m_where_clause.empty() ? clause : clause + " AND (" + m_where_clause + ")";
    } else {
        // The set removes duplicates and sorts, so the pages do not overlap. If ids_per_query were
        // 100, 250 distinct ids would make pages of 100, 100 and 50.
        m_id_filter.insert(ids.begin(), ids.end());
        // Read page by page rather than the whole extent filtered in memory.
        for (auto it = m_id_filter.begin(); it != m_id_filter.end();) {
            auto end = it;
            for (std::size_t n = 0; n < ids_per_query && end != m_id_filter.end(); ++n)
                ++end;
            m_id_pages.push_back(id_list(it, end));
            it = end;
        }
    }

    std::vector<std::string> names(label_class->expression().fields().begin(), label_class->expression().fields().end());
    // The renderer's fields are read as well, because read_row asks it for the symbol of each row.
    if (const std::shared_ptr<Renderer> drawn = layer->renderer())
        drawn->add_required_fields(names);
    names.push_back(layer->feature_source_->geometry_field());
    const Gdb::Table_definition& definition = layer->feature_source_->table()->definition();
    // Null values take their subtype's default: the subtype is read too.
    if (!definition.subtype_field_name().empty())
        names.push_back(definition.subtype_field_name());
    m_fields.clear();
    std::set<std::string> seen;
    // Same rule as in drawing_fields: unknown names are dropped and the first spelling of a
    // repeated one stays.
    for (const std::string& name : names) {
        const std::string lower = lower_case_name(name);
        if (m_field_names.count(lower) != 0 && seen.insert(lower).second)
            m_fields.push_back(name);
    }
    m_subfields = subfield_list(m_fields);

    // Definitions of the label's fields that the table has. A field left out here is labelled as
    // empty text by field_label_value.
    m_label_fields.clear();
    for (const std::string& field : label_class->expression().fields())
        if (m_field_names.count(lower_case_name(field)) != 0)
            m_label_fields.emplace(field, definition.field(field));
    m_subtype_field = definition.subtype_field_name();
    m_default_subtype = definition.default_subtype_code();
}

// Fills the record and returns true for the next row that can be labelled; false means all boxes
// and pages are read. The layer stays locked in memory for the length of the call.
bool Feature_source_layer_label_data_source::next_feature(Labeling::Feature_data<2>& record)
{
    const auto layer = m_layer.lock();
    if (!layer || !m_label_class)
        return false;
    for (;;) {
        // A rejected row may have added parts before it was turned down, for instance when it has
        // no symbol. They must not reach the next record.
        record.clear_parts();
        // Inside the loop, so that a row that cannot be read is reported and the following rows
        // are still tried.
        try {
            if (m_cursor && m_cursor->next_row()) {
                if (read_row(*layer, record))
                    return true;
                continue;
            }
            if (!start_next_query(*layer))
                return false;
        } catch (const std::exception& error) {
            Feature_label_source_helpers::report_failure(error);
        }
    }
}

// Moves on to the next query: the remaining id pages of the current box, then the first page of
// the next box. Two boxes and three pages make six queries. True means "try again", not that a row
// is waiting.
bool Feature_source_layer_label_data_source::start_next_query(Feature_source_layer& layer)
{
    m_reader.reset();
    m_cursor.reset();
    // The box count is 0 until the first box is opened, so the first call goes to the loop below.
    if (m_envelopes_queried > 0 && m_page + 1 < m_id_pages.size()) {
        ++m_page;
        run_query(layer);
        return true;
    }
    // A list of ids none of which is asked for again: nothing to read.
    for (;;) {
        if (m_envelopes_queried >= m_view_boxes.size())
            return false;
        // Counted up before the query runs. If it throws, the next call carries on with the
        // following page or box instead of repeating it. It also means the current box is at index
        // m_envelopes_queried - 1.
        ++m_envelopes_queried;
        m_page = 0;
        run_query(layer);
        // No cursor means the box lies outside the layer's extent; the next box is tried.
        if (m_cursor)
            return true;
    }
}

// Opens m_cursor for the current box and page, or leaves it null when there is nothing of the
// layer in the box.
void Feature_source_layer_label_data_source::run_query(Feature_source_layer& layer)
{
    // A copy, since intersect clips it to the layer's extent.
    Geometry::Envelope_2D envelope = m_view_boxes[m_envelopes_queried - 1];
    const Geometry::Envelope_2D* full_extent = layer.extent();
    if (full_extent != nullptr && !envelope.intersect(*full_extent))
        return;
    if (envelope.is_empty())
        return;
    // Starts from a fresh filter, so a spatial filter from an earlier box does not carry over.
    m_filter = Gdb::Query_filter();
    m_filter.set_subfields(m_subfields);
    std::string where = m_where_clause;
    if (!m_id_pages.empty())
        where = where.empty() ? m_id_pages[m_page] : m_id_pages[m_page] + " AND (" + where + ")";
    if (!where.empty())
        m_filter.set_where_clause(where);
    // The first box uses the spatial index if it covers less than half of the layer's extent; the
    // second uses it whatever its size. With an extent of 100 by 100, a first box of 60 by 60
    // (3600, under 5000) is filtered, while one of 80 by 80 (6400) reads without the filter.
    const bool second = m_envelopes_queried == 2;
    if (second
        || (full_extent != nullptr
            && 0.5 * Feature_label_source_helpers::area(*full_extent) > Feature_label_source_helpers::area(envelope)))
        m_filter.set_spatial_filter(
            Gdb::Spatial_relation::envelope_intersects, std::make_shared<Geometry::Envelope>(envelope));
    m_cursor = layer.feature_source_->query(m_filter);
}

// Turns the cursor's row into a record, or returns false to skip it. The tests that need no more
// than the id come first, so values and geometry are not read for rows that drop out early.
bool Feature_source_layer_label_data_source::read_row(Feature_source_layer& layer, Labeling::Feature_data<2>& record)
{
    const Labeling::Feature_key key { this->id, m_cursor->get_object_id() };
    {
        // Hidden rows are neither drawn nor labelled: left out before the
        // engine hears of them, so that it drops their labels.
        const std::lock_guard lock(layer.selection_mutex_);
        if (layer.hidden_ids_.count(key.feature_id) != 0)
            return false;
    }
    if (m_recognizer && m_recognizer->recognize(key))
        return false;
    if (!m_id_filter.empty() && m_id_filter.count(key.feature_id) == 0)
        return false;
    // Made for the first row that gets this far and kept until the query changes.
    if (!m_reader)
        m_reader = std::make_unique<Gdb::Row_reader>(*m_cursor, m_fields);
    const Gdb::Row_values& row = m_reader->read();
    const Gdb::Row_value* const shape = m_reader->value_of(layer.feature_source_->geometry_field());
    if (!shape || shape->is_null())
        return false;
    const std::shared_ptr<Geometry::Geometry> geometry = shape->get_geometry();
    // add writes the parts in view straight into the record, which is why next_feature clears them
    // before each row.
    if (!geometry || geometry->is_empty() || !m_view_parts.add(geometry, record))
        return false;
    const std::shared_ptr<Renderer> renderer = layer.renderer();
    const std::shared_ptr<Symbol>* symbol = renderer ? renderer->symbol_for_row(row, layer.field_names_) : nullptr;
    if (symbol == nullptr || !*symbol)
        return false;
    // Neighbouring rows often share a symbol, so its size is measured when the symbol changes.
    // m_last_symbol owns the symbol, so its address cannot pass to a new one and make an old size
    // look current.
    if (*symbol != m_last_symbol) {
        m_symbol_size = label_symbol_size(**symbol);
        m_last_symbol = *symbol;
    }
    Labeling::Attribute_map attributes;
    for (const std::string& field : m_label_class->expression().fields())
        attributes.emplace(field, field_label_value(row, field));
    record.set_key(key);
    record.set_symbol_size(m_symbol_size);
    record.set_text(m_label_class->label_text(attributes));
    return true;
}

// Finds what a label shows for a field: a null is replaced by the default, then a coded value by
// its name if the class wants names, and anything else is formatted by label_value. A field
// missing from the row or the table gives empty text.
Variant Feature_source_layer_label_data_source::field_label_value(const Gdb::Row_values& row, const std::string& field)
{
    const Gdb::Row_value* stored = row_field(row, field);
    const auto known = m_label_fields.find(field);
    if (stored == nullptr || known == m_label_fields.end())
        return Variant(std::string());
    const Gdb::Field_definition& field_definition = known->second;
    // A subtype table keeps a default and a domain per subtype.
    const bool by_subtype = !m_subtype_field.empty();
    // The default subtype stands in when the row's own code is missing or null.
    std::int32_t subtype = m_default_subtype;
    if (by_subtype) {
        const Gdb::Row_value* code = row_field(row, m_subtype_field);
        if (code != nullptr && !code->is_null())
            subtype = code->convert_to(Gdb::Value_type::int32).get_int32();
    }
    Gdb::Row_value value = *stored;
    // Done before the coded value lookup, so a default that is a code is shown by its name too.
    if (value.is_null())
        value = by_subtype ? field_definition.subtype_default(subtype) : field_definition.default_value();
    if (m_label_class->use_coded_values()) {
        const std::string domain
            = by_subtype ? field_definition.subtype_domain(subtype) : field_definition.domain_name();
        // A value with no matching code in the domain falls through and is shown as it is.
        if (!domain.empty())
            for (const Gdb::Coded_value& coded : coded_values(domain))
                if (coded.code == value)
                    return Variant(coded.name);
    }
    return label_value(value);
}

// Looks up the coded values of a domain, reading it from the database once and then from
// m_domains. begin_query does not clear that cache.
const std::vector<Gdb::Coded_value>& Feature_source_layer_label_data_source::coded_values(const std::string& domain)
{
    const auto known = m_domains.find(domain);
    if (known != m_domains.end())
        return known->second;
    std::vector<Gdb::Coded_value> values;
    const auto layer = m_layer.lock();
    const std::shared_ptr<Gdb::Domain> read = Gdb::Database::open_domain(layer->feature_source_->database(), domain);
    // The cast gives null for a domain of another kind and for no domain at all. The empty list is
    // stored as well, so such a domain is not opened again for each row.
    if (const auto* coded = dynamic_cast<const Gdb::Coded_value_domain*>(read.get()))
        values = coded->coded_values();
    return m_domains.emplace(domain, std::move(values)).first->second;
}

} // namespace Vexa_runtimecore::Map_renderer
