#pragma once

#include "core/Object_impl.h"

#include <QColor>

#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Grid_layer;
class Map;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// The map's coordinate grid: picks the engine grid layer for a grid type,
// hands it to the engine map and reads and changes its levels. Colours,
// widths and label flags live in the engine layer only, so a new type starts
// from the engine's defaults; type and visibility are kept here.
class Grid_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Grid_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Map> engine_map, QObject* parent = nullptr);
    ~Grid_impl() override;

    // The engine grid kind of a grid type; 0 (none) for any other value.
    static int engine_kind(int grid_type);

    int grid_type() const { return m_grid_type; }
    // Without an engine map only stored. NoType and unknown types leave the
    // map's grid layer as it is; a known one replaces it, keeping its
    // visibility but not its level settings.
    void set_grid_type(int type);

    // 0 without a grid.
    int level_count() const;
    // Neutral values (invalid colour, 0, false) without a grid; a level
    // outside 0 … count - 1 of a grid throws Exception "Invalid level value".
    QColor label_color(int level) const;
    QColor line_color(int level) const;
    int line_width(int level) const;
    bool labels_visible() const;
    // A level outside 0 … count - 1 throws Exception "Error: A grid level of
    // less than 0 or greater than <count - 1> is not allowed.".
    void set_label_color(int level, const QColor& color);
    void set_line_color(int level, const QColor& color);
    void set_line_width(int level, int width);
    // Every level's flag; not kept for a later grid type.
    void set_labels_visible(bool visible);

    // The engine grid layer's visibility; false without a grid.
    bool is_visible() const;
    void set_visible(bool visible);

private:
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Grid_layer> grid_layer() const;

    std::shared_ptr<Vexa_runtimecore::Map_renderer::Map> m_engine_map;
    int m_grid_type = 0;
    bool m_visible = true;
};

} // namespace VexaRuntimeQt
