#include "core/Unit_impl.h"

#include "core/Exception.h"

#include "common/errors/Exception.h"
#include "geometry/spatial_reference/Unit.h"

namespace VexaRuntimeQt {

Unit_impl::Unit_impl(int wkid, QObject* parent)
    : Object_impl(parent)
{
    try {
        unit_ = Vexa_runtimecore::Geometry::Unit::create(wkid);
    } catch (const Vexa_runtimecore::Common::Exception& error) {
        // Engine failures stop at the API: the caller sees the public exception.
        throw Exception(QString::fromStdString(error.message()));
    }
}

Unit_impl::~Unit_impl() = default;

} // namespace VexaRuntimeQt
