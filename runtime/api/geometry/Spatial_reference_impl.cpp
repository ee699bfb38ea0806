#include "geometry/Spatial_reference_impl.h"

#include "core/AngularUnit.h"
#include "core/AreaUnit.h"
#include "core/LinearUnit.h"
#include "core/guarded_call.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

#include <exception>

namespace VexaRuntimeQt {

namespace {

using Engine_unit = Vexa_runtimecore::Geometry::Unit;

// The public unit of the engine's unit kind, null for another kind.
Unit* public_unit(const Engine_unit& engine, QObject* parent)
{
    switch (engine.get_unit_type()) {
    case Engine_unit::linear:
        return new LinearUnit(engine.get_wkid(), parent);
    case Engine_unit::angular:
        return new AngularUnit(engine.get_wkid(), parent);
    case Engine_unit::area:
        return new AreaUnit(engine.get_wkid(), parent);
    default:
        return nullptr;
    }
}

} // namespace

Spatial_reference_impl::Spatial_reference_impl(std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> engine)
    : engine_(std::move(engine))
{ }

Spatial_reference_impl::~Spatial_reference_impl() = default;

std::shared_ptr<Spatial_reference_impl> Spatial_reference_impl::copy() const
{
    auto copy = std::make_shared<Spatial_reference_impl>(engine_);
    // A unit that cannot be made again stays away from the copy, which
    // makes its own from the engine when asked.
    if (unit_)
        guarded([&] { copy->set_unit(unit_->clone()); }, report_nothing);
    return copy;
}

void Spatial_reference_impl::set_spatial_reference(
    std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> engine)
{
    engine_ = std::move(engine);
}

Unit* Spatial_reference_impl::unit()
{
    if (unit_ || !engine_)
        return unit_;
    // An engine unit the public units cannot make answers null.
    guarded(
        [&] {
            const std::shared_ptr<Engine_unit> engine = engine_->get_unit();
            if (engine && engine->get_wkid() != -1)
                unit_ = public_unit(*engine, this);
        },
        report_nothing);
    return unit_;
}

void Spatial_reference_impl::set_unit(Unit* unit)
{
    if (unit == unit_)
        return;
    delete unit_;
    unit_ = unit;
    if (unit_)
        unit_->setParent(this);
}

} // namespace VexaRuntimeQt
