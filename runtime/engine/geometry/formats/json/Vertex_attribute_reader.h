#pragma once

#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

namespace Vexa_runtimecore::Geometry {

// One double attribute (Z or M) of a geometry's vertices, read straight from
// its stream, or its default where the geometry has the attribute but no
// stream for it. The geometry must not change while it is read.
class Vertex_attribute_reader
{
public:
    Vertex_attribute_reader(const Multi_vertex_geometry_impl& impl, int semantics)
        : default_value_(Vertex_description::get_default_value(semantics))
    {
        if (!impl.is_empty() && impl.has_attribute(semantics))
            stream_ = static_cast<const Attribute_stream_of_dbl*>(impl.get_attribute_stream(semantics).get());
    }

    double operator[](int vertex) const { return stream_ ? stream_->read(vertex) : default_value_; }

private:
    // The geometry keeps the stream alive.
    const Attribute_stream_of_dbl* stream_ = nullptr;
    double default_value_;
};

} // namespace Vexa_runtimecore::Geometry
