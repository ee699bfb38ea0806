/*
 * Public face of the position layer: the constructor hands a new implementation to the base class,
 * and every property call goes straight to that object, which holds all the state. Its
 * source-changed signal is relayed to the public one, so users of the layer need not know the
 * implementation.
 */
#include "layers/PositionLayer.h"

#include "layers/Position_layer_impl.h"

namespace VexaRuntimeQt {

PositionLayer::PositionLayer(QObject* parent)
    : GraphicsLayer(new Position_layer_impl(), parent)
{
    relay_signal(position_implementation(), &Position_layer_impl::position_source_changed, this,
        &PositionLayer::positionSourceChanged);
}

PositionLayer::~PositionLayer() = default;

Position_layer_impl* PositionLayer::position_implementation() const
{
    // The cast is unchecked and rests on the constructor, which gives the base class a
    // Position_layer_impl.
    return static_cast<Position_layer_impl*>(implementation());
}

void PositionLayer::setPositionSource(QObject* source)
{
    // positionSourceChanged follows for any source but null, even the one already in use.
    position_implementation()->set_position_source(source);
}

MarkerSymbol PositionLayer::courseSymbol() const
{
    return position_implementation()->course_symbol();
}

void PositionLayer::setCourseSymbol(const MarkerSymbol& symbol)
{
    position_implementation()->set_course_symbol(symbol);
}

MarkerSymbol PositionLayer::defaultSymbol() const
{
    return position_implementation()->default_symbol();
}

void PositionLayer::setDefaultSymbol(const MarkerSymbol& symbol)
{
    position_implementation()->set_default_symbol(symbol);
}

MarkerSymbol PositionLayer::trackPointSymbol() const
{
    return position_implementation()->track_point_symbol();
}

void PositionLayer::setTrackPointSymbol(const MarkerSymbol& symbol)
{
    position_implementation()->set_track_point_symbol(symbol);
}

LineSymbol PositionLayer::trailSymbol() const
{
    return position_implementation()->trail_symbol();
}

void PositionLayer::setTrailSymbol(const LineSymbol& symbol)
{
    position_implementation()->set_trail_symbol(symbol);
}

bool PositionLayer::showTrail() const
{
    return position_implementation()->show_trail();
}

void PositionLayer::setShowTrail(bool show)
{
    // Switching it off stops new segments; those already drawn stay in the layer.
    position_implementation()->set_show_trail(show);
}

bool PositionLayer::showTrackPoints() const
{
    return position_implementation()->show_track_points();
}

void PositionLayer::setShowTrackPoints(bool show)
{
    position_implementation()->set_show_track_points(show);
}

bool PositionLayer::showCourseSymbol() const
{
    return position_implementation()->show_course_symbol();
}

void PositionLayer::setShowCourseSymbol(bool show)
{
    // When off, a moving device is drawn with the default symbol too.
    position_implementation()->set_show_course_symbol(show);
}

} // namespace VexaRuntimeQt
