#pragma once

#include "symbology/Symbol_impl.h"

#include <QColor>

namespace Vexa_runtimecore::Map_renderer {
class Line_symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// A symbol drawn along lines: an engine line symbol's colour and width. A new
// one is empty.
class Line_symbol_impl : public Symbol_impl
{
public:
    Line_symbol_impl();
    // Keeps the symbol when it is an engine line symbol.
    explicit Line_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol);

    Symbol_impl* clone() const override;

    // Invalid when empty.
    QColor color() const;
    void set_color(const QColor& color);
    // 0 when empty.
    float width() const;
    void set_width(float width);

protected:
    Vexa_runtimecore::Map_renderer::Line_symbol* line() const;
};

} // namespace VexaRuntimeQt
