#pragma once

#include "cim_rasterizer/json/Cim_literal_table.h"
#include "common/vocabulary/cim_tables.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// The four tables by which geometric effects, point symbol placements, text
// placements and alignments are read and written: the engine's CIM
// vocabulary, with the default of each enumerated property.
Common::Cim_class_table effect_descriptors(); // 15 types
Common::Cim_class_table marker_placement_descriptors(); // 7
Common::Cim_class_table text_placement_descriptors(); // 3
Common::Cim_class_table alignment_descriptors(); // 1

// The literals of an enumerated property with the value its reader takes
// for an unknown literal and whose literal the writer falls back on: 3
// ("NoConstraint") for the point placement endings, 1 for the point and
// line text methods, 2 for the offset-along unit ("pt") and for the area's
// external zone, 0 elsewhere.
Cim_literal_table property_literals(const Common::Cim_class_info& type, const Common::Cim_property_info& property);

} // namespace Vexa_runtimecore::Cim_rasterizer
