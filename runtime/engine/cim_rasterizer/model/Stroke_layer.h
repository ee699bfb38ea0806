#pragma once

#include "cim_rasterizer/model/Symbol_layer.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Stroke;

// Strokes the geometry with its stroke.
class Stroke_layer : public Symbol_layer
{
public:
    Stroke_layer() = default;
    explicit Stroke_layer(std::shared_ptr<Stroke> stroke)
        : stroke_(std::move(stroke))
    { }

    std::unique_ptr<Symbol_layer> new_instance() const override { return std::make_unique<Stroke_layer>(); }
    std::shared_ptr<Symbol_layer> new_shared_instance() const override { return std::make_shared<Stroke_layer>(); }
    // Throws "not a stroke layer". Without a stroke the target keeps its own.
    void copy_to(Symbol_layer& target) const override;
    int layer_type() const override { return stroke; }

    const std::shared_ptr<Stroke>& get_stroke() const { return stroke_; }
    void set_stroke(std::shared_ptr<Stroke> stroke) { stroke_ = std::move(stroke); }

private:
    std::shared_ptr<Stroke> stroke_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
