#include "features/Stop_graphic_impl.h"

namespace VexaRuntimeQt {

Stop_graphic_impl::Stop_graphic_impl(const Geometry& geometry, const QVariantMap& attributes)
    : Graphic_impl(geometry, Symbol(), attributes)
{ }

Stop_graphic_impl::Stop_graphic_impl(const Geometry& geometry)
    : Graphic_impl(geometry, Symbol())
{ }

Stop_graphic_impl::Stop_graphic_impl(const Stop_graphic_impl& other)
    : Graphic_impl(other)
{ }

Stop_graphic_impl::~Stop_graphic_impl() = default;

Feature_impl* Stop_graphic_impl::clone() const
{
    return new Stop_graphic_impl(*this);
}

} // namespace VexaRuntimeQt
