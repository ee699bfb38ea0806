#pragma once

#include "core/Object.h"
#include "map/GridType.h"

#include <QColor>

namespace VexaRuntimeQt {

class Grid_impl;

// The map's coordinate grid; every operation is its implementation's.
class Grid : public Object
{
    Q_OBJECT

public:
    // Adopts impl (made a Qt child of this object).
    explicit Grid(Grid_impl* impl, QObject* parent = nullptr);
    ~Grid() override;

    bool isVisible() const;
    bool isLabelVisible() const;
    GridType gridType() const;
    int levelCount() const;
    int lineWidth(int level) const;
    QColor lineColor(int level) const;
    QColor labelColor(int level) const;

    void setVisible(bool visible);
    void setLabelVisible(bool visible);
    void setGridType(GridType type);
    void setLineWidth(int level, int width);
    void setLineColor(int level, const QColor& color);
    void setLabelColor(int level, const QColor& color);

    Grid_impl* get_impl() const { return m_impl; }

private:
    Grid_impl* m_impl;
};

} // namespace VexaRuntimeQt
