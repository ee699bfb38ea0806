/*
 * Keeps the size, rotation and placement of point symbols, and drops cached drawings when one of
 * them changes. The setters here go through store_changed and call invalidate only for a value
 * that differs. Derived markers copy the shared fields with assign_marker and pass JSON keys they
 * do not know to read_placement_member.
 */
#include "map_renderer/symbols/Marker_symbol.h"

#include "map_renderer/symbols/store_changed.h"
#include "map_renderer/symbols/symbol_json.h"

#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

using namespace std::string_view_literals;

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
    // Stored before the test below so that both offsets are written. In a single "x || y"
    // condition a changed x would skip y: going from (0, 0) to (3, 4) would leave y at 0.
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
    // The qualified call avoids the virtual assign of the derived class, which calls this method
    // itself. The fields below bypass the setters, and a new marker field must be added to them.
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

bool Marker_symbol::read_placement_member(Common::JSON_parser& parser, const std::string& key)
{
    if (key == "angle"sv) {
        double value = angle_;
        // Read into a local and passed to the setter, so the cache is dropped only for a finite
        // angle that differs.
        if (Symbol_json::read_finite_double(parser, value))
            set_angle(value);
    } else if (key == "xoffset"sv) {
        float value = xoffset_;
        if (Symbol_json::read_finite_float(parser, value))
            set_xoffset(value);
    } else if (key == "yoffset"sv) {
        float value = yoffset_;
        if (Symbol_json::read_finite_float(parser, value))
            set_yoffset(value);
    } else if (key == "angleAlignment"sv) {
        set_angle_alignment(Symbol_json::read_text(parser) == "map" ? map : screen);
    } else {
        return false;
    }
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
