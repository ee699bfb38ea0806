/*
 * Forwards the placement and size of a marker to the Marker_symbol_impl held by the Symbol base.
 * Getters look the implementation up with impl_as, setters with own_impl_as, and both allow for
 * null because a marker can be built over a Symbol of another class. The implementation then makes
 * its own check for a missing engine marker, so a 0 can come from either level.
 */
#include "symbology/MarkerSymbol.h"

#include "symbology/Marker_symbol_impl.h"

namespace VexaRuntimeQt {

// The implementation exists here but holds no engine marker, so setters called on a default value
// reach it and change nothing.
MarkerSymbol::MarkerSymbol()
    : Symbol(new Marker_symbol_impl())
{ }

MarkerSymbol::MarkerSymbol(Symbol_impl* impl)
    : Symbol(impl)
{ }

MarkerSymbol::MarkerSymbol(const Symbol& other)
    : Symbol(other)
{ }

float MarkerSymbol::angle() const
{
    const auto* impl = impl_as<Marker_symbol_impl>();
    return impl ? impl->angle() : 0.0f;
}

void MarkerSymbol::setAngle(float angle)
{
    if (auto* impl = own_impl_as<Marker_symbol_impl>())
        impl->set_angle(angle);
}

float MarkerSymbol::xOffset() const
{
    const auto* impl = impl_as<Marker_symbol_impl>();
    return impl ? impl->x_offset() : 0.0f;
}

void MarkerSymbol::setXOffset(float xOffset)
{
    if (auto* impl = own_impl_as<Marker_symbol_impl>())
        impl->set_x_offset(xOffset);
}

float MarkerSymbol::yOffset() const
{
    const auto* impl = impl_as<Marker_symbol_impl>();
    return impl ? impl->y_offset() : 0.0f;
}

void MarkerSymbol::setYOffset(float yOffset)
{
    if (auto* impl = own_impl_as<Marker_symbol_impl>())
        impl->set_y_offset(yOffset);
}

// Goes to the implementation as one call instead of through setXOffset and setYOffset, so a
// subclass overriding those two does not affect it.
void MarkerSymbol::setOffset(float xOffset, float yOffset)
{
    if (auto* impl = own_impl_as<Marker_symbol_impl>())
        impl->set_offset(xOffset, yOffset);
}

float MarkerSymbol::xAnchor() const
{
    const auto* impl = impl_as<Marker_symbol_impl>();
    return impl ? impl->x_anchor() : 0.0f;
}

void MarkerSymbol::setXAnchor(float xAnchor)
{
    if (auto* impl = own_impl_as<Marker_symbol_impl>())
        impl->set_x_anchor(xAnchor);
}

float MarkerSymbol::yAnchor() const
{
    const auto* impl = impl_as<Marker_symbol_impl>();
    return impl ? impl->y_anchor() : 0.0f;
}

void MarkerSymbol::setYAnchor(float yAnchor)
{
    if (auto* impl = own_impl_as<Marker_symbol_impl>())
        impl->set_y_anchor(yAnchor);
}

// The implementation keeps the alignment as a plain int, so the cast restores the enum. It does no
// range check: a code outside the enum's names comes through unchanged, and 0 stands in when there
// is no marker implementation.
MarkerAngleAlignment MarkerSymbol::alignment() const
{
    const auto* impl = impl_as<Marker_symbol_impl>();
    return static_cast<MarkerAngleAlignment>(impl ? impl->alignment() : 0);
}

void MarkerSymbol::setAlignment(MarkerAngleAlignment alignment)
{
    if (auto* impl = own_impl_as<Marker_symbol_impl>())
        impl->set_alignment(alignment);
}

float MarkerSymbol::width() const
{
    const auto* impl = impl_as<Marker_symbol_impl>();
    return impl ? impl->width() : 0.0f;
}

void MarkerSymbol::setWidth(float width)
{
    if (auto* impl = own_impl_as<Marker_symbol_impl>())
        impl->set_width(width);
}

float MarkerSymbol::height() const
{
    const auto* impl = impl_as<Marker_symbol_impl>();
    return impl ? impl->height() : 0.0f;
}

void MarkerSymbol::setHeight(float height)
{
    if (auto* impl = own_impl_as<Marker_symbol_impl>())
        impl->set_height(height);
}

} // namespace VexaRuntimeQt
