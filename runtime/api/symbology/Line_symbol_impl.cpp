/*
 * Reads and writes colour and width on the engine line symbol held by the Symbol_impl base. Each
 * accessor asks line() first, so without an engine symbol getters answer defaults and setters do
 * nothing. Colours cross the boundary in packed form.
 */
#include "symbology/Line_symbol_impl.h"

#include "symbology/packed_color.h"

#include "map_renderer/symbols/Line_symbol.h"

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Color;
using Vexa_runtimecore::Map_renderer::Line_symbol;

Line_symbol_impl::Line_symbol_impl() = default;

Line_symbol_impl::Line_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
    : Symbol_impl(engine_symbol_as<Line_symbol>(symbol))
{ }

Line_symbol* Line_symbol_impl::line() const
{
    return engine_as<Line_symbol>();
}

Symbol_impl* Line_symbol_impl::clone() const
{
    return new Line_symbol_impl(cloned_engine_symbol());
}

QColor Line_symbol_impl::color() const
{
    const Line_symbol* l = line();
    return l ? color_from_packed(l->color().value) : QColor();
}

void Line_symbol_impl::set_color(const QColor& color)
{
    if (Line_symbol* l = line())
        l->set_color(Color(packed_color(color)));
}

float Line_symbol_impl::width() const
{
    const Line_symbol* l = line();
    return l ? l->width() : 0.0f;
}

void Line_symbol_impl::set_width(float width)
{
    Line_symbol* l = line();
    // The engine's width is a plain field: a change is signalled here.
    if (!l || l->width() == width)
        return;
    // The width is stored before invalidate() so that whatever reacts to the signal finds the new
    // value. NaN never equals itself, so setting it passes the check above each time.
    l->set_width(width);
    l->invalidate();
}

} // namespace VexaRuntimeQt
