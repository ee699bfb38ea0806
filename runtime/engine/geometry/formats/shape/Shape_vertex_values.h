#pragma once

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// The vertex values a writer reads, straight from the streams of a geometry
// that has vertices; an attribute kept without a stream reads its default.
class Shape_vertex_values
{
public:
    explicit Shape_vertex_values(const Multi_vertex_geometry_impl& geometry)
        : position_(static_cast<const Attribute_stream_of_dbl&>(*geometry.get_attribute_stream(Semantics::position)))
        , z_(double_stream(geometry, Semantics::z))
        , m_(double_stream(geometry, Semantics::m))
        , id_(geometry.has_attribute(Semantics::id)
                  ? static_cast<const Attribute_stream_of_int32*>(geometry.get_attribute_stream(Semantics::id).get())
                  : nullptr)
        , default_m_(Vertex_description::get_default_value(Semantics::m))
    { }

    double x(int i) const { return position_.read(2 * i); }
    double y(int i) const { return position_.read(2 * i + 1); }
    double z(int i) const { return z_ ? z_->read(i) : 0.0; }
    double m(int i) const { return m_ ? m_->read(i) : default_m_; }
    std::int32_t id(int i) const { return id_ ? id_->read(i) : 0; }

    // The range of a Z or M section over the first count vertices (NaN
    // values left out): what the section says for a geometry whose envelope
    // is empty although it has vertices (none of them has x and y).
    Envelope_1D range(int semantics, int count) const
    {
        Envelope_1D range;
        for (int i = 0; i < count; ++i)
            range.merge(semantics == Semantics::z ? z(i) : m(i));
        return range;
    }

private:
    static const Attribute_stream_of_dbl* double_stream(const Multi_vertex_geometry_impl& geometry, int semantics)
    {
        if (!geometry.has_attribute(semantics))
            return nullptr;
        return static_cast<const Attribute_stream_of_dbl*>(geometry.get_attribute_stream(semantics).get());
    }

    // The geometry owns the streams and outlives this reader.
    const Attribute_stream_of_dbl& position_;
    const Attribute_stream_of_dbl* z_;
    const Attribute_stream_of_dbl* m_;
    const Attribute_stream_of_int32* id_;
    double default_m_;
};

} // namespace Vexa_runtimecore::Geometry
