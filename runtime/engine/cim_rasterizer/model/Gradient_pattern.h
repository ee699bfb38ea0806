#pragma once

#include "cim_rasterizer/model/Pattern.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

// A gradient; the colours it is drawn with are the drawing helper's choice.
class Gradient_pattern : public Pattern
{
public:
    enum Method : int { linear = 0, rectangle = 1, circular = 2, buffer = 3 };
    enum Size_units : int { points = 0, relative = 1 };
    enum Type : int { discrete = 0, continuous = 1 };

    std::unique_ptr<Pattern> new_instance() const override { return std::make_unique<Gradient_pattern>(); }
    std::shared_ptr<Pattern> new_shared_instance() const override { return std::make_shared<Gradient_pattern>(); }
    // Throws "not a gradient pattern".
    void copy_to(Pattern& target) const override;
    int pattern_type() const override { return gradient; }

    double angle = 90;
    int gradientMethod = linear;
    double gradientSize = 75;
    int gradientSizeUnits = relative;
    int gradientType = discrete;
    int interval = 5;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
