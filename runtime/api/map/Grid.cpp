/*
 * Forwards each grid operation to a Grid_impl that is a Qt child of the public object, so nothing
 * is cached at this level. What a missing grid or a bad level does is decided there.
 */
#include "map/Grid.h"

#include "map/Grid_impl.h"

namespace VexaRuntimeQt {

// A null impl is replaced by one without an engine map, so m_impl needs no null checks: the type
// is then stored, but levelCount() stays 0.
Grid::Grid(Grid_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl ? impl : new Grid_impl(nullptr))
{
    m_impl->setParent(this);
}

Grid::~Grid() = default;

bool Grid::isVisible() const
{
    return m_impl->is_visible();
}

bool Grid::isLabelVisible() const
{
    return m_impl->labels_visible();
}

GridType Grid::gridType() const
{
    return static_cast<GridType>(m_impl->grid_type());
}

int Grid::levelCount() const
{
    return m_impl->level_count();
}

int Grid::lineWidth(int level) const
{
    return m_impl->line_width(level);
}

QColor Grid::lineColor(int level) const
{
    return m_impl->line_color(level);
}

QColor Grid::labelColor(int level) const
{
    return m_impl->label_color(level);
}

void Grid::setVisible(bool visible)
{
    m_impl->set_visible(visible);
}

void Grid::setLabelVisible(bool visible)
{
    m_impl->set_labels_visible(visible);
}

void Grid::setGridType(GridType type)
{
    m_impl->set_grid_type(type);
}

// Throws for a level outside the grid, and for every level while there is no grid.
void Grid::setLineWidth(int level, int width)
{
    m_impl->set_line_width(level, width);
}

void Grid::setLineColor(int level, const QColor& color)
{
    m_impl->set_line_color(level, color);
}

void Grid::setLabelColor(int level, const QColor& color)
{
    m_impl->set_label_color(level, color);
}

} // namespace VexaRuntimeQt
