#pragma once

#include "symbology/Symbol_impl.h"

namespace Vexa_runtimecore::Map_renderer {
class Marker_symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// A symbol drawn at points: the placement fields of an engine marker. A new
// one holds no engine symbol (the engine makes none for the abstract marker
// code). Getters of an empty one answer 0, setters do nothing.
class Marker_symbol_impl : public Symbol_impl
{
public:
    Marker_symbol_impl();
    // Keeps the symbol when it is an engine marker.
    explicit Marker_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol);

    int type() const override;
    Symbol_impl* clone() const override;

    float angle() const;
    void set_angle(float angle);
    // Both offsets; the engine signals its change once.
    void set_offset(float x, float y);
    float x_offset() const;
    void set_x_offset(float x);
    float y_offset() const;
    void set_y_offset(float y);
    float x_anchor() const;
    void set_x_anchor(float x);
    float y_anchor() const;
    void set_y_anchor(float y);
    int alignment() const;
    void set_alignment(int alignment);
    float width() const;
    void set_width(float width);
    float height() const;
    void set_height(float height);

protected:
    Vexa_runtimecore::Map_renderer::Marker_symbol* marker() const;
};

} // namespace VexaRuntimeQt
