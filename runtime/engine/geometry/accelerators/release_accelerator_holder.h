#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry_accelerators;

// Lets go of one reference to a geometry's accelerator record (a null one
// is skipped); the record and its structures die with their last holder.
void release_accelerator_holder(std::shared_ptr<Geometry_accelerators>& holder);

} // namespace Vexa_runtimecore::Geometry
