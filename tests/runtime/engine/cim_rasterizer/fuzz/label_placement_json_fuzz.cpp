// Fuzz entry: the input as label placement JSON. The entry never throws: it
// gives a text placement of a point, line or area, or null.

#include "cim_rasterizer/json/read_label_placement_json.h"
#include "cim_rasterizer/model/Text_placement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Cim = Vexa_runtimecore::Cim_rasterizer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto placement = Cim::read_label_placement_json(input);
    if (placement && (placement->type < Cim::Text_placement::point || placement->type > Cim::Text_placement::area))
        std::abort();
    return 0;
}
