#pragma once

struct pe_object;

namespace Vexa_runtimecore::Geometry {

// The factory code of an engine object: its own code when at least 1, else
// the code of the factory object of its name and kind; 0 when none.
int pe_object_get_code(const pe_object* object);
// The newest code of a code changed in the factory databases: the code itself
// when no change is recorded, 0 when the change has no successor.
int pe_factory_latest_code(int kind, int code);

} // namespace Vexa_runtimecore::Geometry
