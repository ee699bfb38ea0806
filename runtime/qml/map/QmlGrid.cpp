/*
 * Forwards grid settings between scripts and the map's current grid, which grid() looks up again
 * for each call. The visibility and type setters signal only a real change, while the setters for
 * one level have no signal. Those per-level calls pass validLevel() first, and that also stands in
 * for their null test.
 */
#include "map/QmlGrid.h"

#include "map/Grid.h"
#include "map/Map.h"

using VexaRuntimeQt::Grid;

QmlGrid::QmlGrid(VexaRuntimeQt::Map* map, QObject* parent)
    : QmlObject(parent)
    , m_map(map)
{ }

QmlGrid::~QmlGrid() = default;

Grid* QmlGrid::grid() const
{
    return m_map ? m_map->grid() : nullptr;
}

// Levels are checked here, so the public grid never meets one it refuses.
bool QmlGrid::validLevel(int level) const
{
    // With 5 levels, 0 to 4 pass and 5 fails. Without a grid the count is 0 and every level fails,
    // which is why callers may use grid() unchecked after this.
    return level >= 0 && level < levelCount();
}

bool QmlGrid::isVisible() const
{
    const Grid* current = grid();
    return current && current->isVisible();
}

void QmlGrid::setVisible(bool visible)
{
    Grid* current = grid();
    // The null test must stay: isVisible() reads false without a grid, so writing true would
    // otherwise go on to a null pointer.
    if (!current || visible == isVisible())
        return;
    current->setVisible(visible);
    emit visibleChanged();
}

bool QmlGrid::isLabelVisible() const
{
    const Grid* current = grid();
    return current && current->isLabelVisible();
}

void QmlGrid::setLabelVisible(bool visible)
{
    Grid* current = grid();
    if (!current || visible == isLabelVisible())
        return;
    current->setLabelVisible(visible);
    emit labelVisibleChanged();
}

QmlEnums::GridType QmlGrid::gridType() const
{
    const Grid* current = grid();
    // The type crosses by number, so both enums must keep the same values. Without a grid the
    // result is the value 0.
    return static_cast<QmlEnums::GridType>(current ? int(current->gridType()) : 0);
}

void QmlGrid::setGridType(QmlEnums::GridType type)
{
    Grid* current = grid();
    if (!current || type == gridType())
        return;
    current->setGridType(static_cast<VexaRuntimeQt::GridType>(type));
    emit gridTypeChanged();
}

int QmlGrid::levelCount() const
{
    const Grid* current = grid();
    return current ? current->levelCount() : 0;
}

int QmlGrid::lineWidth(int gridLevel) const
{
    return validLevel(gridLevel) ? grid()->lineWidth(gridLevel) : 0;
}

void QmlGrid::setLineWidth(int gridLevel, int width)
{
    if (validLevel(gridLevel))
        grid()->setLineWidth(gridLevel, width);
}

QColor QmlGrid::lineColor(int gridLevel) const
{
    // A level out of range gives a default QColor, which is invalid and not black.
    return validLevel(gridLevel) ? grid()->lineColor(gridLevel) : QColor();
}

void QmlGrid::setLineColor(int gridLevel, const QColor& color)
{
    if (validLevel(gridLevel))
        grid()->setLineColor(gridLevel, color);
}

QColor QmlGrid::labelColor(int gridLevel) const
{
    return validLevel(gridLevel) ? grid()->labelColor(gridLevel) : QColor();
}

void QmlGrid::setLabelColor(int gridLevel, const QColor& color)
{
    if (validLevel(gridLevel))
        grid()->setLabelColor(gridLevel, color);
}
