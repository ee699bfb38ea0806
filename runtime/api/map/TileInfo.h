#pragma once

#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "map/LOD.h"

#include <QList>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Tile_info_impl;

// The tiling scheme of a tiled service. Copies are deep; assigning a
// temporary takes its implementation over.
class TileInfo
{
public:
    TileInfo();
    TileInfo(const TileInfo& other);
    TileInfo& operator=(const TileInfo& other);
    TileInfo& operator=(TileInfo&& other) noexcept;
    virtual ~TileInfo();

    // "rows", "cols", "dpi", "format", "compressionQuality", "origin",
    // "lods" and "spatialReference". The levels read replace the ones held,
    // so reading again does not repeat them.
    void fromJson(const QString& json);
    QString toString() const;
    bool isEmpty() const;

    int rows() const;
    int cols() const;
    int dpi() const;
    QString format() const;
    double compressionQuality() const;
    Point origin() const;
    SpatialReference spatialReference() const;
    QList<LOD> lods() const;

    void setRows(int rows);
    void setCols(int cols);
    void setDpi(int dpi);
    void setOrigin(const Point& origin);
    void setLods(const QList<LOD>& lods);

private:
    std::shared_ptr<Tile_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
