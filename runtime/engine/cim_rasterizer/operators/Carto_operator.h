#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Cim_rasterizer {

// One step between a feature's geometry and what a symbol layer draws: a
// geometric effect, a marker placement or a text placement. Operators hold no
// state and are shared by every symbol and drawing; each use keeps its state
// in the cursor the operator creates.
class Carto_operator
{
public:
    virtual ~Carto_operator() = default;

    // The code the factory files the operator under.
    virtual std::int32_t get_type() const = 0;

protected:
    Carto_operator() = default;
    Carto_operator(const Carto_operator&) = default;
    Carto_operator& operator=(const Carto_operator&) = default;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
