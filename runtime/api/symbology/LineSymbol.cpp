/*
 * Forwards colour and width to the Line_symbol_impl held by the Symbol base. Reads go through
 * impl_as and writes through own_impl_as. A value built from another Symbol may hold a different
 * implementation, so a null result makes getters answer a default and setters do nothing.
 */
#include "symbology/LineSymbol.h"

#include "symbology/Line_symbol_impl.h"

namespace VexaRuntimeQt {

LineSymbol::LineSymbol()
    : Symbol(new Line_symbol_impl())
{ }

LineSymbol::LineSymbol(Symbol_impl* impl)
    : Symbol(impl)
{ }

LineSymbol::LineSymbol(const Symbol& other)
    : Symbol(other)
{ }

LineSymbol::LineSymbol(Symbol&& other) noexcept
    : Symbol(std::move(other))
{ }

QColor LineSymbol::color() const
{
    const auto* impl = impl_as<Line_symbol_impl>();
    return impl ? impl->color() : QColor();
}

void LineSymbol::setColor(const QColor& color)
{
    if (auto* impl = own_impl_as<Line_symbol_impl>())
        impl->set_color(color);
}

float LineSymbol::width() const
{
    const auto* impl = impl_as<Line_symbol_impl>();
    return impl ? impl->width() : 0.0f;
}

void LineSymbol::setWidth(float width)
{
    if (auto* impl = own_impl_as<Line_symbol_impl>())
        impl->set_width(width);
}

} // namespace VexaRuntimeQt
