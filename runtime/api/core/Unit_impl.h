#pragma once

#include "core/Object_impl.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Unit;
}

namespace VexaRuntimeQt {

// The implementation of a public unit: the engine's unit of a well-known id,
// with its names and its factor from the projection engine's tables.
class Unit_impl : public Object_impl
{
public:
    // Throws Exception with the engine's text ("peAreaUnit") for an id the
    // engine knows in none of its tables.
    explicit Unit_impl(int wkid, QObject* parent = nullptr);
    ~Unit_impl() override;

    const Vexa_runtimecore::Geometry::Unit* engine_unit() const { return unit_.get(); }

private:
    std::shared_ptr<Vexa_runtimecore::Geometry::Unit> unit_;
};

} // namespace VexaRuntimeQt
