#pragma once

#include "symbology/Symbol_impl.h"

#include <QColor>

namespace Vexa_runtimecore::Map_renderer {
class Fill_symbol;
class Line_symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// A symbol that fills areas: an engine fill symbol's colour and outline. A
// new one is empty; its type is the fill code whatever it holds.
class Fill_symbol_impl : public Symbol_impl
{
public:
    Fill_symbol_impl();
    // Keeps the symbol when it is an engine fill symbol.
    explicit Fill_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol);

    int type() const override;
    Symbol_impl* clone() const override;

    // Opaque black when empty.
    QColor color() const;
    void set_color(const QColor& color);
    // The engine outline, shared; null when empty or without one.
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> outline() const;
    // Shared, not copied; null clears the outline.
    void set_outline(std::shared_ptr<Vexa_runtimecore::Map_renderer::Line_symbol> outline);

protected:
    Vexa_runtimecore::Map_renderer::Fill_symbol* fill() const;
};

} // namespace VexaRuntimeQt
