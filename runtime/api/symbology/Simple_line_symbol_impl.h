#pragma once

#include "symbology/Line_symbol_impl.h"

namespace VexaRuntimeQt {

// An engine simple line symbol: a line of one colour in a dash style.
class Simple_line_symbol_impl : public Line_symbol_impl
{
public:
    // A new engine simple line, solid, opaque black, 1 point wide.
    Simple_line_symbol_impl();
    Simple_line_symbol_impl(const QColor& color, float width, int style);
    // Keeps the symbol when it is an engine simple line symbol.
    explicit Simple_line_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol);

    int type() const override;
    Symbol_impl* clone() const override;

    // Solid (5) when empty.
    int style() const;
    void set_style(int style);
};

} // namespace VexaRuntimeQt
