#pragma once

#include "geometry/base/Envelope_2D.h"
#include "labeling/engine/Label_data_source.h"
#include "labeling/expressions/Attribute_map.h"
#include "map_renderer/graphics_layers/Label_view_parts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Graphic;
class Graphics_container;
class Symbol;

// Hands the graphics of one container to the label engine: for one label
// class and view at a time, every graphic (or the ones asked for) that is
// visible, has a symbol, passes the class's where clause and lies in the view
// becomes a feature with the parts of its geometry in the view (wrapped around
// the world where the map wraps), its symbol's size in pixels and its label
// text. Holds the container weakly: once it is gone, reads end.
//
// A where clause that calls functions cannot be evaluated here: the class is
// refused once per read, with one line on standard error, and gives no
// feature, rather than one failure per graphic.
class Graphics_container_label_data_source : public Labeling::Label_data_source<2>
{
public:
    explicit Graphics_container_label_data_source(std::weak_ptr<const Graphics_container> container);

    void begin_query(const std::shared_ptr<Labeling::Label_class_>& label_class,
        const std::shared_ptr<const Labeling::Extent>& view, const std::vector<Labeling::Feature_key>& keys,
        const std::shared_ptr<Labeling::Feature_recognizer>& recognizer) override;
    bool next_feature(Labeling::Feature_data<2>& record) override;

private:
    // Whether the graphic, visited in place, becomes a feature; failures are
    // logged and skip it.
    bool read_graphic(std::int32_t id, const Graphic& graphic, Labeling::Feature_data<2>& record);
    bool fill_record(std::int32_t id, const Graphic& graphic, Labeling::Feature_data<2>& record);
    double symbol_size(const std::shared_ptr<Symbol>& symbol);

    std::weak_ptr<const Graphics_container> m_container;
    std::shared_ptr<Labeling::Label_class_> m_sp_label_class;
    std::shared_ptr<Labeling::Feature_recognizer> m_sp_recognizer;
    std::shared_ptr<const Labeling::Extent> m_sp_view;
    Label_view_parts m_view_parts;
    bool m_filter_by_where_clause = false;
    // The one field the label expression consists of, read in place for
    // the label text; else (null) the fields it reads, with the values of
    // the graphic kept last: one map for the whole read. The where clause
    // reads the graphic's own values in place.
    const std::string* m_label_field = nullptr;
    Labeling::Attribute_map m_attributes;
    // The where clause's fields in the clause's order (ascending), and the
    // values of the graphic at hand, its own ones in place: the clause is
    // tested on every graphic, and most fail it.
    std::vector<const std::string*> m_where_fields;
    std::vector<const Variant*> m_where_values;
    const Variant m_absent_value;
    std::vector<std::int32_t> m_ids;
    std::int32_t m_cursor = -1;
    std::shared_ptr<Symbol> m_sp_measured_symbol;
    double m_symbol_size = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
