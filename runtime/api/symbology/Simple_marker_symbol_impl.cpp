#include "symbology/Simple_marker_symbol_impl.h"

#include "core/variant_integers.h"
#include "symbology/SymbolStyles.h"
#include "symbology/SymbolType.h"
#include "symbology/packed_color.h"

#include "map_renderer/symbols/Simple_marker_symbol.h"

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Color;
using Vexa_runtimecore::Map_renderer::Simple_marker_symbol;

Simple_marker_symbol_impl::Simple_marker_symbol_impl()
    : Marker_symbol_impl(std::make_shared<Simple_marker_symbol>())
{ }

Simple_marker_symbol_impl::Simple_marker_symbol_impl(const QColor& color, float size, int style)
    : Marker_symbol_impl(std::make_shared<Simple_marker_symbol>(style, size, Color(packed_color(color))))
{ }

Simple_marker_symbol_impl::Simple_marker_symbol_impl(
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
    : Marker_symbol_impl(engine_symbol_as<Simple_marker_symbol>(symbol))
{ }

int Simple_marker_symbol_impl::type() const
{
    return is_empty() ? SymbolTypeSimpleMarkerSymbol : Symbol_impl::type();
}

Symbol_impl* Simple_marker_symbol_impl::clone() const
{
    return new Simple_marker_symbol_impl(cloned_engine_symbol());
}

QColor Simple_marker_symbol_impl::color() const
{
    const Simple_marker_symbol* m = engine_as<Simple_marker_symbol>();
    return m ? color_from_packed(m->color().value) : QColor();
}

void Simple_marker_symbol_impl::set_color(const QColor& color)
{
    if (Simple_marker_symbol* m = engine_as<Simple_marker_symbol>())
        m->set_color(Color(packed_color(color)));
}

int Simple_marker_symbol_impl::style() const
{
    const Simple_marker_symbol* m = engine_as<Simple_marker_symbol>();
    return m ? m->style() : SimpleMarkerSymbolStyleCircle;
}

void Simple_marker_symbol_impl::set_style(int style)
{
    if (Simple_marker_symbol* m = engine_as<Simple_marker_symbol>())
        m->set_style(style);
}

int Simple_marker_symbol_impl::size() const
{
    const Simple_marker_symbol* m = engine_as<Simple_marker_symbol>();
    // NaN or a width beyond int has no whole size.
    const float w = m ? m->width() : 0.0f;
    return bounded_int32(w, Fraction::truncate).value_or(0);
}

void Simple_marker_symbol_impl::set_size(int size)
{
    if (Simple_marker_symbol* m = engine_as<Simple_marker_symbol>()) {
        m->set_width(static_cast<float>(size));
        m->set_height(static_cast<float>(size));
    }
}

std::shared_ptr<Vexa_runtimecore::Map_renderer::Simple_line_symbol> Simple_marker_symbol_impl::outline() const
{
    const Simple_marker_symbol* m = engine_as<Simple_marker_symbol>();
    return m ? m->outline() : nullptr;
}

void Simple_marker_symbol_impl::set_outline(std::shared_ptr<Vexa_runtimecore::Map_renderer::Simple_line_symbol> outline)
{
    if (Simple_marker_symbol* m = engine_as<Simple_marker_symbol>())
        m->set_outline(std::move(outline));
}

} // namespace VexaRuntimeQt
