#pragma once

#include "features/Graphic_impl.h"

namespace VexaRuntimeQt {

// A stop of a route: a graphic without symbol whose routing properties are
// its attributes. Its clones are stops too.
class Stop_graphic_impl : public Graphic_impl
{
public:
    Stop_graphic_impl(const Geometry& geometry, const QVariantMap& attributes);
    explicit Stop_graphic_impl(const Geometry& geometry);
    Stop_graphic_impl(const Stop_graphic_impl& other);
    ~Stop_graphic_impl() override;

    Feature_impl* clone() const override;
};

} // namespace VexaRuntimeQt
