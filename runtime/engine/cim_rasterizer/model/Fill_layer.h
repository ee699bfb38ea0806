#pragma once

#include "cim_rasterizer/model/Symbol_layer.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Pattern;

// Fills polygons with its pattern.
class Fill_layer : public Symbol_layer
{
public:
    std::unique_ptr<Symbol_layer> new_instance() const override { return std::make_unique<Fill_layer>(); }
    std::shared_ptr<Symbol_layer> new_shared_instance() const override { return std::make_shared<Fill_layer>(); }
    // Throws "not a fill layer". Without a pattern the target keeps its own.
    void copy_to(Symbol_layer& target) const override;
    int layer_type() const override { return fill; }

    const std::shared_ptr<Pattern>& get_pattern() const { return pattern_; }
    void set_pattern(std::shared_ptr<Pattern> pattern) { pattern_ = std::move(pattern); }

private:
    std::shared_ptr<Pattern> pattern_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
