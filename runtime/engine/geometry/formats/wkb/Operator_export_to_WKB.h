#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Geometry;

// Writes a Point, Multi_point, Polyline, Polygon or Envelope as ISO
// well-known binary, in the form the export flags (format_flags.h) choose.
// Reached through the factory by Operator_type::Export_to_WKB.
class Operator_export_to_WKB : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_export_to_WKB> local();

    // A new little-endian buffer holding exactly the WKB. The tracker is not
    // called.
    virtual std::shared_ptr<Byte_buffer> execute(
        int export_flags, const Geometry& geometry, Progress_tracker* progress_tracker) const = 0;
    // The WKB's size; with a buffer, the WKB written from its offset 0 in its
    // byte order. A buffer too small throws Buffer_is_too_small untouched.
    virtual int execute(int export_flags, const Geometry& geometry, Byte_buffer* wkb_buffer,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
