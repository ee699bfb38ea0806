#pragma once

#include "geodatabase/display/Line_symbol.h"

namespace Vexa_runtimecore::Geodatabase {

// The plain solid line; a new one is 1 point wide.
class Simple_line_symbol : public Line_symbol
{
};

} // namespace Vexa_runtimecore::Geodatabase
