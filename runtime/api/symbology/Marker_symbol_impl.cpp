/*
 * Reads and writes the placement and size fields of the engine marker held by the Symbol_impl
 * base. Each accessor fetches the marker through marker() and tests it, since a
 * default-constructed implementation has none; getters then answer 0 and setters drop the value.
 * Nothing is cached here, so each read shows the engine's current state.
 */
#include "symbology/Marker_symbol_impl.h"

#include "symbology/SymbolType.h"

#include "map_renderer/symbols/Marker_symbol.h"

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Marker_symbol;

Marker_symbol_impl::Marker_symbol_impl() = default;

// The base receives the result of engine_symbol_as, so a symbol of another kind is not kept and
// the accessors below act as on an empty marker.
Marker_symbol_impl::Marker_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
    : Symbol_impl(engine_symbol_as<Marker_symbol>(symbol))
{ }

Marker_symbol* Marker_symbol_impl::marker() const
{
    return engine_as<Marker_symbol>();
}

// With no engine symbol to ask for a code, an empty implementation still reports itself as a
// marker; otherwise the base answers.
int Marker_symbol_impl::type() const
{
    return is_empty() ? SymbolTypeMarkerSymbol : Symbol_impl::type();
}

// Subclasses override this to keep their own class; without that a clone would come back as a
// plain Marker_symbol_impl.
Symbol_impl* Marker_symbol_impl::clone() const
{
    return new Marker_symbol_impl(cloned_engine_symbol());
}

// The engine's angle is cast to float explicitly, unlike the other fields, which are returned as
// they are.
float Marker_symbol_impl::angle() const
{
    const Marker_symbol* m = marker();
    return m ? static_cast<float>(m->angle()) : 0.0f;
}

void Marker_symbol_impl::set_angle(float angle)
{
    if (Marker_symbol* m = marker())
        m->set_angle(angle);
}

// Uses the engine's combined setter; calling set_xoffset and set_yoffset in turn would be two
// separate changes.
void Marker_symbol_impl::set_offset(float x, float y)
{
    if (Marker_symbol* m = marker())
        m->set_offsets(x, y);
}

float Marker_symbol_impl::x_offset() const
{
    const Marker_symbol* m = marker();
    return m ? m->xoffset() : 0.0f;
}

void Marker_symbol_impl::set_x_offset(float x)
{
    if (Marker_symbol* m = marker())
        m->set_xoffset(x);
}

float Marker_symbol_impl::y_offset() const
{
    const Marker_symbol* m = marker();
    return m ? m->yoffset() : 0.0f;
}

void Marker_symbol_impl::set_y_offset(float y)
{
    if (Marker_symbol* m = marker())
        m->set_yoffset(y);
}

float Marker_symbol_impl::x_anchor() const
{
    const Marker_symbol* m = marker();
    return m ? m->xanchor() : 0.0f;
}

void Marker_symbol_impl::set_x_anchor(float x)
{
    if (Marker_symbol* m = marker())
        m->set_xanchor(x);
}

float Marker_symbol_impl::y_anchor() const
{
    const Marker_symbol* m = marker();
    return m ? m->yanchor() : 0.0f;
}

void Marker_symbol_impl::set_y_anchor(float y)
{
    if (Marker_symbol* m = marker())
        m->set_yanchor(y);
}

int Marker_symbol_impl::alignment() const
{
    const Marker_symbol* m = marker();
    return m ? m->angle_alignment() : 0;
}

// The code is passed on without a range check here.
void Marker_symbol_impl::set_alignment(int alignment)
{
    if (Marker_symbol* m = marker())
        m->set_angle_alignment(alignment);
}

float Marker_symbol_impl::width() const
{
    const Marker_symbol* m = marker();
    return m ? m->width() : 0.0f;
}

void Marker_symbol_impl::set_width(float width)
{
    if (Marker_symbol* m = marker())
        m->set_width(width);
}

float Marker_symbol_impl::height() const
{
    const Marker_symbol* m = marker();
    return m ? m->height() : 0.0f;
}

void Marker_symbol_impl::set_height(float height)
{
    if (Marker_symbol* m = marker())
        m->set_height(height);
}

} // namespace VexaRuntimeQt
