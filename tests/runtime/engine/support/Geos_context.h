#pragma once

#include <geos_c.h>

namespace Vexa_runtimecore::Geometry::Testing {

// A GEOS context owned for the lifetime of an oracle test's peer: opened on
// construction, finished on destruction, so no early return or failed
// assertion leaks it. Not copyable, since two owners would finish it twice.
class Geos_context
{
public:
    Geos_context()
        : handle_(GEOS_init_r())
    { }
    ~Geos_context() { GEOS_finish_r(handle_); }
    Geos_context(const Geos_context&) = delete;
    Geos_context& operator=(const Geos_context&) = delete;

    GEOSContextHandle_t get() const { return handle_; }

private:
    GEOSContextHandle_t handle_;
};

} // namespace Vexa_runtimecore::Geometry::Testing
