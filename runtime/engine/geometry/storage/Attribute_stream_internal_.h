#pragma once

namespace Vexa_runtimecore::Geometry {

// The untyped base of a stream's implementation object.
class Attribute_stream_internal_
{
public:
    virtual ~Attribute_stream_internal_() = default;
};

} // namespace Vexa_runtimecore::Geometry
