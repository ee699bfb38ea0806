#pragma once

#include "core/QmlObject.h"

#include <QColor>
#include <QPointer>

namespace VexaRuntimeQt {
class Grid;
class Map;
} // namespace VexaRuntimeQt

// The map's coordinate grid for scripts. Every call asks the public map for
// its grid at that moment; while there is none (no map view yet) reads give
// the neutral values and writes do nothing.
class QmlGrid : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool labelVisible READ isLabelVisible WRITE setLabelVisible NOTIFY labelVisibleChanged)
    Q_PROPERTY(QmlEnums::GridType gridType READ gridType WRITE setGridType NOTIFY gridTypeChanged)
    Q_PROPERTY(int levelCount READ levelCount CONSTANT)

public:
    QmlGrid(VexaRuntimeQt::Map* map, QObject* parent);
    ~QmlGrid() override;

    bool isVisible() const;
    void setVisible(bool visible);
    bool isLabelVisible() const;
    void setLabelVisible(bool visible);
    QmlEnums::GridType gridType() const;
    void setGridType(QmlEnums::GridType type);
    int levelCount() const;

    Q_INVOKABLE int lineWidth(int gridLevel) const;
    Q_INVOKABLE void setLineWidth(int gridLevel, int width);
    Q_INVOKABLE QColor lineColor(int gridLevel) const;
    Q_INVOKABLE void setLineColor(int gridLevel, const QColor& color);
    Q_INVOKABLE QColor labelColor(int gridLevel) const;
    Q_INVOKABLE void setLabelColor(int gridLevel, const QColor& color);

signals:
    void visibleChanged();
    void labelVisibleChanged();
    void gridTypeChanged();

private:
    VexaRuntimeQt::Grid* grid() const;
    bool validLevel(int level) const;

    QPointer<VexaRuntimeQt::Map> m_map;
};
