#include "geometry/geometry_operation_support.h"

#include "geometry/geometry_error_slot.h"
#include "geometry/geometry_from_engine.h"

#include "common/errors/Exception.h"
#include "geometry/model/Geometry.h"

namespace VexaRuntimeQt {

const SpatialReference& spatial_reference_of(const Geometry& g)
{
    // Function-local: the library makes nothing at load time.
    static const SpatialReference& none = *new SpatialReference();
    const Geometry_impl* impl = g.get_impl();
    return impl ? impl->spatial_reference_ref() : none;
}

bool fail_input_check(const char* name, const char* reason)
{
    set_geometry_error(QLatin1String(name) + QLatin1Char(':') + QLatin1String(reason));
    return false;
}

bool same_or_no_reference(const SpatialReference& reference, const Geometry& g)
{
    const SpatialReference& own = spatial_reference_of(g);
    return own.isEmpty() || own == reference;
}

QString engine_error_text(const std::exception& error)
{
    if (const auto* engine_error = dynamic_cast<const Vexa_runtimecore::Common::Exception*>(&error)) {
        if (!engine_error->message().empty())
            return QString::fromStdString(engine_error->message());
    }
    return QString::fromUtf8(error.what());
}

Geometry wrap_result(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> result, const SpatialReference& reference,
    std::initializer_list<std::reference_wrapper<const Geometry>> inputs)
{
    for (const Geometry& input : inputs) {
        if (result && result == engine_geometry(input)) {
            result = std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>(result->clone());
            break;
        }
    }
    return geometry_from_engine(std::move(result), reference);
}

} // namespace VexaRuntimeQt
