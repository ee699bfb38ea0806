#pragma once

#include "labeling/values/Variant.h"

#include <map>
#include <string>

namespace Vexa_runtimecore::Labeling {

// A feature's attribute values by field name (exact, case-sensitive), as
// label expressions and where clauses read them.
using Attribute_map = std::map<std::string, Map_renderer::Variant>;

} // namespace Vexa_runtimecore::Labeling
