#include "map/PositionDisplay.h"

#include "map/Position_display_impl.h"

namespace VexaRuntimeQt {

PositionDisplay::PositionDisplay(QObject* parent)
    : Object(parent)
    , m_impl(new Position_display_impl(this))
{
    relay_signal(
        m_impl, &Position_display_impl::position_source_changed, this, &PositionDisplay::positionSourceChanged);
    relay_signal(m_impl, &Position_display_impl::compass_sensor_changed, this, &PositionDisplay::compassSensorChanged);
    relay_signal(m_impl, &Position_display_impl::position_display_error, this, &PositionDisplay::positionDisplayError);
    relay_signal(m_impl, &Position_display_impl::mode_changed, this, &PositionDisplay::modeChanged);
}

PositionDisplay::~PositionDisplay() = default;

void PositionDisplay::setPositionSource(QObject* source)
{
    m_impl->set_position_source(source);
}

QObject* PositionDisplay::positionSource() const
{
    return m_impl->position_source();
}

void PositionDisplay::setCompass(QCompass* compass)
{
    m_impl->set_compass(compass);
}

QCompass* PositionDisplay::compass() const
{
    return m_impl->compass();
}

AutoPanMode PositionDisplay::mode() const
{
    return static_cast<AutoPanMode>(m_impl->mode());
}

void PositionDisplay::setMode(AutoPanMode mode)
{
    m_impl->set_mode(mode);
}

float PositionDisplay::opacity() const
{
    return m_impl->opacity();
}

void PositionDisplay::setOpacity(float opacity)
{
    m_impl->set_opacity(opacity);
}

float PositionDisplay::wanderExtentFactor() const
{
    return m_impl->wander_extent_factor();
}

void PositionDisplay::setWanderExtentFactor(float factor)
{
    m_impl->set_wander_extent_factor(factor);
}

float PositionDisplay::navigationPointHeightFactor() const
{
    return m_impl->navigation_point_height_factor();
}

void PositionDisplay::setNavigationPointHeightFactor(float factor)
{
    m_impl->set_navigation_point_height_factor(factor);
}

float PositionDisplay::zoomScale() const
{
    return m_impl->zoom_scale();
}

void PositionDisplay::setZoomScale(float scale)
{
    m_impl->set_zoom_scale(scale);
}

bool PositionDisplay::setShowPosition(bool show)
{
    return m_impl->set_show_position(show);
}

bool PositionDisplay::setShowAccuracy(bool show)
{
    return m_impl->set_show_accuracy(show);
}

bool PositionDisplay::setShowPing(bool show)
{
    return m_impl->set_show_ping(show);
}

MarkerSymbol PositionDisplay::courseSymbol() const
{
    return m_impl->course_symbol();
}

MarkerSymbol PositionDisplay::defaultSymbol() const
{
    return m_impl->default_symbol();
}

MarkerSymbol PositionDisplay::headingSymbol() const
{
    return m_impl->heading_symbol();
}

MarkerSymbol PositionDisplay::pingSymbol() const
{
    return m_impl->ping_symbol();
}

FillSymbol PositionDisplay::accuracySymbol() const
{
    return m_impl->accuracy_symbol();
}

void PositionDisplay::setCourseSymbol(const MarkerSymbol& symbol)
{
    m_impl->set_course_symbol(symbol);
}

void PositionDisplay::setDefaultSymbol(const MarkerSymbol& symbol)
{
    m_impl->set_default_symbol(symbol);
}

void PositionDisplay::setHeadingSymbol(const MarkerSymbol& symbol)
{
    m_impl->set_heading_symbol(symbol);
}

void PositionDisplay::setPingSymbol(const MarkerSymbol& symbol)
{
    m_impl->set_ping_symbol(symbol);
}

void PositionDisplay::setAccuracySymbol(const FillSymbol& symbol)
{
    m_impl->set_accuracy_symbol(symbol);
}

} // namespace VexaRuntimeQt
