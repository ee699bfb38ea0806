#include "geometry/QmlVertexAttributes.h"

#include "geometry/Geometry_impl.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Geometry.h"

namespace {

bool hasAttribute(const VexaRuntimeQt::Geometry& geometry, int semantics)
{
    const VexaRuntimeQt::Geometry_impl* impl = geometry.get_impl();
    if (!impl || geometry.isEmpty())
        return false;
    const auto engine = impl->get_geometry();
    return engine && engine->has_attribute(semantics);
}

} // namespace

bool QmlVertexAttributes::hasZ(const VexaRuntimeQt::Geometry& geometry)
{
    return hasAttribute(geometry, Vexa_runtimecore::Geometry::Semantics::z);
}

bool QmlVertexAttributes::hasM(const VexaRuntimeQt::Geometry& geometry)
{
    return hasAttribute(geometry, Vexa_runtimecore::Geometry::Semantics::m);
}
