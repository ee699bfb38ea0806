#include "map/Map.h"

#include "core/Unit.h"
#include "map/Grid.h"
#include "map/Grid_impl.h"
#include "map/Layer.h"
#include "map/Map_impl.h"
#include "map/PositionDisplay.h"
#include "map/Position_display_impl.h"

namespace VexaRuntimeQt {

Map::Map(QObject* parent)
    : Object(parent)
    , m_impl(new Map_impl(this))
{
    relay_signal(m_impl, &Map_impl::extent_changed, this, &Map::extentChanged);
    relay_signal(m_impl, &Map_impl::map_ready, this, &Map::mapReady);
    relay_signal(m_impl, &Map_impl::layer_progress, this, &Map::layerProgress);
    relay_signal(m_impl, &Map_impl::layer_add_error, this, &Map::layerAddError);
    relay_signal(m_impl, &Map_impl::rect_changed, this, &Map::rectChanged);
    relay_signal(m_impl, &Map_impl::mouse_press, this, &Map::mousePress);
    relay_signal(m_impl, &Map_impl::mouse_move, this, &Map::mouseMove);
    relay_signal(m_impl, &Map_impl::mouse_release, this, &Map::mouseRelease);
    relay_signal(m_impl, &Map_impl::mouse_press_release, this, &Map::mousePressRelease);
    relay_signal(m_impl, &Map_impl::mouse_press_and_hold, this, &Map::mousePressAndHold);
    relay_signal(m_impl, &Map_impl::mouse_double_click, this, &Map::mouseDoubleClick);
    relay_signal(m_impl, &Map_impl::mouse_wheel, this, &Map::mouseWheel);
    relay_signal(m_impl, &Map_impl::key_press, this, &Map::keyPress);
    relay_signal(m_impl, &Map_impl::key_release, this, &Map::keyRelease);
    relay_signal(m_impl, &Map_impl::touch, this, &Map::touch);
}

Map::~Map() = default;

bool Map::addLayer(Layer* layer)
{
    return m_impl->insert_layer_at(layer, -1);
}

bool Map::insertLayer(Layer* layer, int index)
{
    return m_impl->insert_layer_at(layer, index);
}

bool Map::containsLayer(Layer* layer) const
{
    return m_impl->layers().contains(layer);
}

Layer* Map::layerByIndex(int index) const
{
    return index >= 0 && index < m_impl->layers().size() ? m_impl->layers().at(index) : nullptr;
}

Layer* Map::layerByName(const QString& name) const
{
    for (Layer* layer : m_impl->layers()) {
        if (layer->name().compare(name, Qt::CaseInsensitive) == 0)
            return layer;
    }
    return nullptr;
}

QStringList Map::layerNames() const
{
    QStringList names;
    for (const Layer* layer : m_impl->layers()) {
        if (!layer->name().isEmpty())
            names.append(layer->name());
    }
    return names;
}

QList<Layer*> Map::layers() const
{
    return m_impl->layers();
}

int Map::layerCount() const
{
    return m_impl->layers().size();
}

void Map::removeLayer(Layer* layer)
{
    const int index = m_impl->layers().indexOf(layer);
    if (index >= 0)
        m_impl->remove_layer_at(index);
}

void Map::removeLayerAt(int index)
{
    m_impl->remove_layer_at(index);
}

void Map::removeAllLayers()
{
    m_impl->remove_all_layers();
}

bool Map::moveLayer(int from, int to)
{
    return m_impl->move_layer(from, to);
}

Envelope Map::extent() const
{
    return m_impl->extent();
}

Envelope Map::fullExtent() const
{
    return m_impl->full_extent();
}

void Map::setExtent(const Envelope& extent)
{
    m_impl->set_extent(extent);
}

void Map::setFullExtent(const Envelope& extent)
{
    m_impl->set_full_extent(extent);
}

double Map::scale() const
{
    return m_impl->scale();
}

double Map::minScale() const
{
    return m_impl->min_scale();
}

double Map::maxScale() const
{
    return m_impl->max_scale();
}

void Map::setScale(double scale)
{
    m_impl->set_scale(scale);
}

void Map::setMinScale(double scale)
{
    m_impl->set_min_scale(scale);
}

void Map::setMaxScale(double scale)
{
    m_impl->set_max_scale(scale);
}

double Map::resolution() const
{
    return m_impl->resolution();
}

Resolution_list& Map::resolutionList()
{
    return m_impl->resolution_list();
}

double Map::rotation() const
{
    return m_impl->rotation();
}

SpatialReference Map::spatialReference() const
{
    return m_impl->spatial_reference();
}

void Map::zoom(double factor)
{
    m_impl->zoom(factor, m_impl->extent_center());
}

void Map::zoom(double factor, const Point& point)
{
    m_impl->zoom(factor, point);
}

void Map::zoomToScale(double scale)
{
    m_impl->zoom_to_scale(scale, m_impl->extent_center());
}

void Map::zoomToScale(double scale, const Point& point)
{
    m_impl->zoom_to_scale(scale, point);
}

void Map::zoomToResolution(double resolution)
{
    m_impl->zoom_to_resolution(resolution, m_impl->extent_center());
}

void Map::zoomToResolution(double resolution, const Point& point)
{
    m_impl->zoom_to_resolution(resolution, point);
}

void Map::zoomTo(const Geometry& geometry)
{
    m_impl->zoom_to(geometry);
}

void Map::panTo(const Geometry& geometry)
{
    m_impl->pan_to(geometry);
}

void Map::setRotation(double angle)
{
    m_impl->set_rotation(angle);
}

void Map::setRotation(double angle, float x, float y)
{
    m_impl->set_rotation(angle, x, y);
}

Point Map::toMapPoint(int x, int y) const
{
    return m_impl->to_map_point(x, y);
}

Point Map::toScreenPoint(const Point& point) const
{
    return m_impl->to_screen_point(point);
}

bool Map::isLogoVisible() const
{
    return m_impl->is_logo_visible();
}

void Map::setLogoVisible(bool visible)
{
    m_impl->set_logo_visible(visible);
}

bool Map::isHidingNoDataTiles() const
{
    return m_impl->is_hiding_no_data_tiles();
}

void Map::setHidingNoDataTiles(bool hiding)
{
    m_impl->set_hiding_no_data_tiles(hiding);
}

bool Map::isWrapAroundEnabled() const
{
    return m_impl->is_wrap_around_enabled();
}

void Map::setWrapAroundEnabled(bool enabled)
{
    m_impl->set_wrap_around_enabled(enabled);
}

TimeExtent* Map::timeExtent() const
{
    return m_impl->time_extent();
}

void Map::setTimeExtent(TimeExtent* timeExtent)
{
    m_impl->set_time_extent(timeExtent);
}

void Map::refresh()
{
    m_impl->refresh();
}

bool Map::isMapReady() const
{
    return m_impl->is_ready();
}

int Map::width() const
{
    return m_impl->width();
}

int Map::height() const
{
    return m_impl->height();
}

// clang-format off
int Map::animationMode() const { return m_impl->animation_mode; }
void Map::setAnimationMode(int mode) { m_impl->animation_mode = mode; }
double Map::animationDuration() const { return m_impl->animation_duration; }
void Map::setAnimationDuration(double seconds) { m_impl->animation_duration = seconds; }
int Map::panTolerance() const { return m_impl->pan_tolerance; }
void Map::setPanTolerance(int pixels) { m_impl->pan_tolerance = pixels; }
bool Map::isPanToleranceEnabled() const { return m_impl->pan_tolerance_enabled; }
void Map::setPanToleranceEnabled(bool enabled) { m_impl->pan_tolerance_enabled = enabled; }
bool Map::isPanAnimationEnabled() const { return m_impl->pan_animation_enabled; }
void Map::setPanAnimationEnabled(bool enabled) { m_impl->pan_animation_enabled = enabled; }
bool Map::isZoomSnapEnabled() const { return m_impl->zoom_snap_enabled; }
void Map::setZoomSnapEnabled(bool enabled) { m_impl->zoom_snap_enabled = enabled; }
bool Map::isZoomByPinchingEnabled() const { return m_impl->zoom_by_pinching_enabled; }
void Map::setZoomByPinchingEnabled(bool enabled) { m_impl->zoom_by_pinching_enabled = enabled; }
bool Map::isRotationByPinchingEnabled() const { return m_impl->rotation_by_pinching_enabled; }
void Map::setRotationByPinchingEnabled(bool enabled) { m_impl->rotation_by_pinching_enabled = enabled; }
int Map::mouseWheelZoomDirection() const { return m_impl->mouse_wheel_zoom_direction; }
void Map::setMouseWheelZoomDirection(int direction) { m_impl->mouse_wheel_zoom_direction = direction; }
bool Map::isMagnifierOnPressAndHoldEnabled() const { return m_impl->magnifier_on_press_and_hold_enabled; }
void Map::setMagnifierOnPressAndHoldEnabled(bool enabled) { m_impl->magnifier_on_press_and_hold_enabled = enabled; }
bool Map::isMapPanningByMagnifierEnabled() const { return m_impl->map_panning_by_magnifier_enabled; }
void Map::setMapPanningByMagnifierEnabled(bool enabled) { m_impl->map_panning_by_magnifier_enabled = enabled; }
bool Map::isKeyboardEnabled() const { return m_impl->keyboard_enabled; }
void Map::setKeyboardEnabled(bool enabled) { m_impl->keyboard_enabled = enabled; }
// clang-format on

Grid* Map::grid() const
{
    if (!m_impl->engine_map())
        return nullptr;
    if (auto* grid = m_impl->findChild<Grid*>(QString(), Qt::FindDirectChildrenOnly))
        return grid;
    return new Grid(new Grid_impl(m_impl->engine_map()), m_impl);
}

QString Map::mapUnits() const
{
    const SpatialReference reference = spatialReference();
    if (reference.isEmpty())
        return QString();
    const Unit* unit = reference.unit();
    return unit ? unit->displayName() : QString();
}

PositionDisplay* Map::positionDisplay() const
{
    if (!m_impl->engine_map())
        return nullptr;
    if (auto* display = m_impl->findChild<PositionDisplay*>(QString(), Qt::FindDirectChildrenOnly))
        return display;
    auto* display = new PositionDisplay(m_impl);
    display->get_impl()->attach(m_impl);
    return display;
}

Map_impl* Map::implementation() const
{
    return m_impl;
}

} // namespace VexaRuntimeQt
