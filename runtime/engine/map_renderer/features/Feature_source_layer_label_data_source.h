#pragma once

#include "geodatabase/definitions/Coded_value_domain.h"
#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Row_cursor.h"
#include "geodatabase/tables/Row_reader.h"
#include "labeling/engine/Label_data_source.h"
#include "labeling/values/Variant.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/graphics_layers/Label_view_parts.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Hands the rows of a feature layer's source to the label engine: for one
// label class and view at a time, the rows that pass the class's where
// clause and the layer's definition expression, are not hidden, lie in the
// view and have a
// symbol become features with their parts in the view, their symbol's size
// in pixels and their label text (coded values by their names when the
// class asks for them). Holds the layer weakly: once it is gone, reads end.
//
// Up to 999 ids asked for go into the where clause; longer lists are read
// in pages of 999 ids per query, so that a pass over a few thousand changed
// rows reads those rows and no others.
class Feature_source_layer::Feature_source_layer_label_data_source : public Labeling::Label_data_source<2>
{
public:
    static constexpr std::size_t ids_per_query = 999;

    explicit Feature_source_layer_label_data_source(const std::shared_ptr<Feature_source_layer>& layer);

    void begin_query(const std::shared_ptr<Labeling::Label_class_>& label_class,
        const std::shared_ptr<const Labeling::Extent>& view, const std::vector<Labeling::Feature_key>& keys,
        const std::shared_ptr<Labeling::Feature_recognizer>& recognizer) override;
    // Rows that fail to read, and queries that fail, are written to standard
    // error as one line each and skipped.
    bool next_feature(Labeling::Feature_data<2>& record) override;

    // The pass's where clause, before any page of ids is added to it.
    const std::string& where_clause() const { return m_where_clause; }
    // The ids read in memory (a list of 1000 or more); empty otherwise.
    const std::set<std::int64_t>& id_filter() const { return m_id_filter; }

private:
    // The next query of the pass: the next page of ids of the envelope
    // queried, else the next envelope. False once the pass is over.
    bool start_next_query(Feature_source_layer& layer);
    void run_query(Feature_source_layer& layer);
    bool read_row(Feature_source_layer& layer, Labeling::Feature_data<2>& record);
    // The field's value of the row as the label shows it; a null value is
    // replaced by the field's default first.
    Variant field_label_value(const Geodatabase::Row_values& row, const std::string& field);
    const std::vector<Geodatabase::Coded_value>& coded_values(const std::string& domain);

    std::weak_ptr<Feature_source_layer> m_layer;
    std::map<std::string, std::vector<Geodatabase::Coded_value>> m_domains;
    std::shared_ptr<Labeling::Label_class_> m_label_class;
    std::shared_ptr<Labeling::Feature_recognizer> m_recognizer;
    std::shared_ptr<const Labeling::Extent> m_view;
    std::vector<Geometry::Envelope_2D> m_view_boxes;
    Label_view_parts m_view_parts;
    std::string m_where_clause;
    // The fields each row is read with, and the same quoted for the query.
    std::vector<std::string> m_fields;
    std::string m_subfields;
    // The definitions of the fields the label expression reads, and the
    // table's subtype field (empty without subtypes), read once a pass.
    std::map<std::string, Geodatabase::Field_definition> m_label_fields;
    std::string m_subtype_field;
    std::int32_t m_default_subtype = 0;
    std::set<std::int64_t> m_id_filter;
    std::vector<std::string> m_id_pages;
    std::size_t m_page = 0;
    Geodatabase::Row_cursor m_cursor;
    // Reads m_cursor's rows; made at the first row and dropped with the
    // cursor, whose columns it points into (hence declared after it).
    std::unique_ptr<Geodatabase::Row_reader> m_reader;
    Geodatabase::Query_filter m_filter;
    std::size_t m_envelopes_queried = 0;
    std::shared_ptr<Symbol> m_last_symbol;
    double m_symbol_size = 0;
    std::unordered_set<std::string> m_field_names;
};

} // namespace Vexa_runtimecore::Map_renderer
