#pragma once

#include "geocoding/configuration/Grammar_dictionary.h"

namespace Vexa_runtimecore::Geocoding {

struct Symbol;

// The phrases of a terminal symbol; each lists the tag symbols it was
// enumerated under (none for a phrase outside every tag).
class Terminal_dictionary : public Grammar_dictionary<Symbol>
{
};

} // namespace Vexa_runtimecore::Geocoding
