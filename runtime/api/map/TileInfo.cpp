/*
 * Holds a tiling scheme behind a pointer that each object keeps to itself: construction and
 * copying allocate a new implementation, and move assignment exchanges two of them. The getters
 * return values, so changing a returned list or point leaves the object alone until it is passed
 * to a setter. Format, compression quality and spatial reference have no setter and change only
 * through fromJson or assignment.
 */
#include "map/TileInfo.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "geometry/geometry_json.h"
#include "map/Tile_info_impl.h"
#include "map/service_json_members.h"

#include <utility>

namespace VexaRuntimeQt {

TileInfo::TileInfo()
    : m_impl(std::make_shared<Tile_info_impl>())
{ }

// Copying the shared_ptr itself would make a setter on one object show in the other, so the
// contents are copied instead.
TileInfo::TileInfo(const TileInfo& other)
    : m_impl(std::make_shared<Tile_info_impl>(*other.m_impl))
{ }

TileInfo& TileInfo::operator=(const TileInfo& other)
{
    if (this != &other)
        m_impl = std::make_shared<Tile_info_impl>(*other.m_impl);
    return *this;
}

TileInfo& TileInfo::operator=(TileInfo&& other) noexcept
{
    // Swapping leaves the source with this object's former implementation, not with null, so its
    // getters and setters still work afterwards.
    if (this != &other)
        std::swap(m_impl, other.m_impl);
    return *this;
}

TileInfo::~TileInfo() = default;

void TileInfo::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    // These five members are assigned on each read, whereas origin, levels and spatial reference
    // keep their earlier values when their member is absent.
    m_impl->rows = member_int32(map, QStringLiteral("rows"));
    m_impl->cols = member_int32(map, QStringLiteral("cols"));
    m_impl->dpi = member_int32(map, QStringLiteral("dpi"));
    m_impl->format = member_text(map, QStringLiteral("format"));
    m_impl->compression_quality = member_double(map, QStringLiteral("compressionQuality"));
    const QString origin = member_object_json(map, QStringLiteral("origin"));
    if (!origin.isEmpty())
        m_impl->origin = point_from_json(origin);
    const QVariant lods = map.value(QStringLiteral("lods"));
    // A "lods" member that is present but is not a list converts to an empty list and so clears
    // the levels held.
    if (lods.isValid()) {
        QList<LOD> read;
        for (const QVariant& element : lods.toList()) {
            LOD lod;
            // LOD reads JSON text, so each element is turned back into text first. An element that
            // is not an object becomes an empty map and still adds a level, which keeps the count
            // equal to the array's.
            lod.fromJson(variant_map_to_json(element.toMap()));
            read.append(lod);
        }
        m_impl->lods = std::move(read);
    }
    const QString spatial_reference = member_object_json(map, QStringLiteral("spatialReference"));
    if (!spatial_reference.isEmpty())
        m_impl->spatial_reference.fromJson(spatial_reference);
}

QString TileInfo::toString() const
{
    // One arg() call fills all five places in a single pass, so a "%" sequence inside the format
    // text is left as it is.
    QString text = QStringLiteral("TileInfo [rows=%1, cols=%2, compressionQuality=%3, dpi=%4, format=%5, lods=")
                       .arg(QString::number(m_impl->rows), QString::number(m_impl->cols),
                           number_text(m_impl->compression_quality), QString::number(m_impl->dpi), m_impl->format);
    for (const LOD& lod : m_impl->lods)
        text += QLatin1Char('{') + lod.toString() + QLatin1Char('}');
    // The arg() call binds to this literal alone, not to the text built so far, so level texts
    // cannot be mistaken for placeholders.
    return text
        + QStringLiteral(", origin={%1,%2}, spatialReference={%3,%4}]")
              .arg(number_text(m_impl->origin.x()), number_text(m_impl->origin.y()),
                  QString::number(m_impl->spatial_reference.wkid()), m_impl->spatial_reference.wkt());
}

bool TileInfo::isEmpty() const
{
    // One field that differs from its default is enough to make the scheme non-empty: after
    // setDpi(96) alone this returns false.
    return !m_impl
        || (m_impl->rows == 0 && m_impl->cols == 0 && m_impl->dpi == 0 && m_impl->format.isEmpty()
            && m_impl->compression_quality == 0.0 && m_impl->origin.isEmpty() && m_impl->spatial_reference.isEmpty()
            && m_impl->lods.isEmpty());
}

int TileInfo::rows() const
{
    return m_impl->rows;
}

int TileInfo::cols() const
{
    return m_impl->cols;
}

int TileInfo::dpi() const
{
    return m_impl->dpi;
}

QString TileInfo::format() const
{
    return m_impl->format;
}

double TileInfo::compressionQuality() const
{
    return m_impl->compression_quality;
}

Point TileInfo::origin() const
{
    return m_impl->origin;
}

SpatialReference TileInfo::spatialReference() const
{
    return m_impl->spatial_reference;
}

QList<LOD> TileInfo::lods() const
{
    return m_impl->lods;
}

void TileInfo::setRows(int rows)
{
    m_impl->rows = rows;
}

void TileInfo::setCols(int cols)
{
    m_impl->cols = cols;
}

void TileInfo::setDpi(int dpi)
{
    m_impl->dpi = dpi;
}

void TileInfo::setOrigin(const Point& origin)
{
    m_impl->origin = origin;
}

void TileInfo::setLods(const QList<LOD>& lods)
{
    m_impl->lods = lods;
}

} // namespace VexaRuntimeQt
