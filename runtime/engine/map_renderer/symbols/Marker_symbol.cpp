#include "map_renderer/symbols/Marker_symbol.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Stores a value that differs; true when it did.
template <typename T>
bool store_changed(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

Marker_symbol::Marker_symbol(int type, Color color, float size)
    : Symbol_2D(type, color)
    , width_(size)
    , height_(size)
{ }

void Marker_symbol::set_width(float width)
{
    if (store_changed(width_, width))
        invalidate();
}

void Marker_symbol::set_height(float height)
{
    if (store_changed(height_, height))
        invalidate();
}

void Marker_symbol::set_angle(double angle)
{
    if (store_changed(angle_, angle))
        invalidate();
}

void Marker_symbol::set_offsets(float x, float y)
{
    const bool x_changed = store_changed(xoffset_, x);
    if (store_changed(yoffset_, y) || x_changed)
        invalidate();
}

void Marker_symbol::set_xoffset(float x)
{
    if (store_changed(xoffset_, x))
        invalidate();
}

void Marker_symbol::set_yoffset(float y)
{
    if (store_changed(yoffset_, y))
        invalidate();
}

void Marker_symbol::set_xanchor(float x)
{
    if (store_changed(xanchor_, x))
        invalidate();
}

void Marker_symbol::set_yanchor(float y)
{
    if (store_changed(yanchor_, y))
        invalidate();
}

void Marker_symbol::set_angle_alignment(int alignment)
{
    if (store_changed(angle_alignment_, alignment))
        invalidate();
}

void Marker_symbol::assign_marker(const Marker_symbol& other)
{
    Symbol::assign(other);
    width_ = other.width_;
    height_ = other.height_;
    angle_alignment_ = other.angle_alignment_;
    angle_ = other.angle_;
    xoffset_ = other.xoffset_;
    yoffset_ = other.yoffset_;
    xanchor_ = other.xanchor_;
    yanchor_ = other.yanchor_;
    halo_flag_ = other.halo_flag_;
}

} // namespace Vexa_runtimecore::Map_renderer
