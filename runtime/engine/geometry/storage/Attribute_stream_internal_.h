#pragma once

namespace Vexa_runtimecore::Geometry {

// The untyped base through which a stream destroys its implementation.
class Attribute_stream_internal_
{
public:
    virtual ~Attribute_stream_internal_() = default;
};

} // namespace Vexa_runtimecore::Geometry
