#pragma once

#include "symbology/Marker_symbol_impl.h"

#include <QColor>

namespace Vexa_runtimecore::Map_renderer {
class Simple_line_symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// An engine simple marker symbol: a shape of one colour with an optional
// simple line outline.
class Simple_marker_symbol_impl : public Marker_symbol_impl
{
public:
    // The engine default: an opaque red circle of size 8 without outline.
    Simple_marker_symbol_impl();
    // Width and height both `size`.
    Simple_marker_symbol_impl(const QColor& color, float size, int style);
    // Keeps the symbol when it is an engine simple marker symbol.
    explicit Simple_marker_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol);

    int type() const override;
    Symbol_impl* clone() const override;

    // Invalid when empty.
    QColor color() const;
    void set_color(const QColor& color);
    // Circle (0) when empty.
    int style() const;
    void set_style(int style);
    // The width truncated toward zero.
    int size() const;
    // Width and height.
    void set_size(int size);
    // The engine outline, shared; null when empty or without one.
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Simple_line_symbol> outline() const;
    // Shared, not copied; null clears the outline.
    void set_outline(std::shared_ptr<Vexa_runtimecore::Map_renderer::Simple_line_symbol> outline);
};

} // namespace VexaRuntimeQt
