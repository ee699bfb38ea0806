#pragma once

#include "geometry/storage/Attribute_stream_base_impl.h"

namespace Vexa_runtimecore::Geometry {

// The implementation object a stream owns, one per element type.
template <typename T>
class Attribute_stream_impl final : public Attribute_stream_base_impl<T>
{
public:
    using Attribute_stream_base_impl<T>::Attribute_stream_base_impl;
};

} // namespace Vexa_runtimecore::Geometry
