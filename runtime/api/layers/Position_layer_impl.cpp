/*
 * Turns each reported fix into graphics on the layer. set_position_source connects a source's
 * signal to on_position_changed, which projects the fix if the map needs it, removes the last
 * marker, adds a trail segment and a dot for the previous fix, and then a marker for the new one.
 * The marker's id and the previous point carry over from fix to fix, so they change only at the
 * end of a drawn fix.
 */
#include "layers/Position_layer_impl.h"

#include "features/Graphic.h"
#include "geometry/GeometryEngine.h"
#include "geometry/Polyline.h"
#include "map/LayerType.h"
#include "map/Map.h"
#include "map/Map_impl.h"
#include "map/load_resource_image.h"
#include "symbology/PictureMarkerSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/SymbolStyles.h"

#include <QMutexLocker>

#include <cmath>

namespace VexaRuntimeQt {

namespace {

// A packaged gps picture of the screen's size class (high-density limits),
// drawn at 0.72 of its size.
MarkerSymbol gps_symbol(const QString& name)
{
    PictureMarkerSymbol symbol(load_resource_image(name, QStringLiteral("png"), QStringLiteral("gps"), true));
    symbol.setWidth(symbol.width() * 0.72f);
    symbol.setHeight(symbol.height() * 0.72f);
    return symbol;
}

} // namespace

Position_layer_impl::Position_layer_impl(QObject* parent)
    : Graphics_layer_impl(parent)
    , m_course_symbol(gps_symbol(QStringLiteral("sdk_gps_navigation")))
    , m_default_symbol(gps_symbol(QStringLiteral("sdk_gps_location")))
    , m_track_point_symbol(SimpleMarkerSymbol(QColor(Qt::green), 10, SimpleMarkerSymbolStyleCircle))
    , m_trail_symbol(SimpleLineSymbol(QColor(Qt::red), 2.0f, SimpleLineSymbolStyleSolid))
    , m_position_spatial_reference(4326)
{
    // The direction of a fix is a bearing from true north, so the picture's angle has to count
    // from north.
    m_course_symbol.setAlignment(MarkerAngleAlignmentNorth);
    set_layer_type(LayerTypePosition);
}

Position_layer_impl::~Position_layer_impl() = default;

void Position_layer_impl::set_position_source(QObject* source)
{
    if (!source)
        return;
    // Without this the old source would go on delivering fixes, and setting the same source twice
    // would draw each fix twice. The guarded pointer is null once the source is destroyed.
    if (m_position_source)
        disconnect(m_position_source, SIGNAL(positionUpdated(QGeoPositionInfo)), this,
            SLOT(on_position_changed(QGeoPositionInfo)));
    m_position_source = source;
    connect(source, SIGNAL(positionUpdated(QGeoPositionInfo)), this, SLOT(on_position_changed(QGeoPositionInfo)));
    emit position_source_changed();
}

void Position_layer_impl::on_position_changed(const QGeoPositionInfo& new_position)
{
    QMutexLocker lock(&m_position_mutex);
    Map* owner = map();
    if (!new_position.isValid() || !owner || !owner->implementation() || !owner->implementation()->is_ready())
        return;
    const QGeoCoordinate coordinate = new_position.coordinate();
    const SpatialReference map_reference = owner->spatialReference();
    // x is the longitude and y the latitude.
    const Point fix(coordinate.longitude(), coordinate.latitude(), m_position_spatial_reference);
    if (!m_projection_decided) {
        m_project_fixes = map_reference != m_position_spatial_reference;
        m_projection_decided = true;
    }
    m_current_point = m_project_fixes ? Point(GeometryEngine::project(fix, map_reference)) : fix;
    // Leaving before the removal below keeps the last good marker on the map when a fix cannot be
    // projected.
    if (m_current_point.isEmpty())
        return;
    // Ids start at 0: the first marker of a process is removed too.
    if (m_current_graphic_id >= 0)
        remove_graphic(m_current_graphic_id, true);
    // The first fix has nothing to join, so it adds only the marker.
    const bool has_previous = !m_previous_point.isEmpty();
    // The layer owns what it adds; what the engine refuses is dropped.
    const auto add_owned = [this](Graphic* graphic) {
        const qint64 id = add_graphic(graphic);
        if (id < 0)
            delete graphic;
        return id;
    };
    if (m_show_trail && has_previous) {
        Polyline path;
        path.setSpatialReference(map_reference);
        path.startPath(m_previous_point);
        path.lineTo(m_current_point);
        add_owned(new Graphic(path, m_trail_symbol));
    }
    // The dot marks the previous fix, so dots trail the marker by one.
    if (m_show_track_points && has_previous)
        add_owned(new Graphic(Point(m_previous_point.x(), m_previous_point.y(), map_reference), m_track_point_symbol));
    MarkerSymbol symbol = m_default_symbol;
    // Speed and direction must both be reported, and the speed must be above zero; otherwise the
    // default symbol chosen above stays.
    if (m_show_course_symbol && new_position.hasAttribute(QGeoPositionInfo::GroundSpeed)
        && new_position.attribute(QGeoPositionInfo::GroundSpeed) > 0
        && new_position.hasAttribute(QGeoPositionInfo::Direction)) {
        m_course_symbol.setAngle(float(new_position.attribute(QGeoPositionInfo::Direction)));
        symbol = m_course_symbol;
    }
    // A refused marker leaves a negative id here, so the next fix removes nothing.
    m_current_graphic_id = add_owned(new Graphic(m_current_point, symbol));
    m_previous_point = m_current_point;
}

} // namespace VexaRuntimeQt
