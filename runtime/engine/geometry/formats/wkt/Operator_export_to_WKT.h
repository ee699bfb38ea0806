#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Writes a Point, Multi_point, Polyline, Polygon or Envelope as well-known
// text, in the form the export flags (format_flags.h) choose. Reached
// through the factory by Operator_type::Export_to_WKT.
class Operator_export_to_WKT : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_export_to_WKT> local();

    // The text as a new string. The tracker is not called.
    virtual std::string execute(
        int export_flags, const Geometry& geometry, Progress_tracker* progress_tracker) const = 0;
    // The text in place of output's content, reusing its storage. After an
    // error output may hold part of the text.
    virtual void execute(
        int export_flags, const Geometry& geometry, std::string& output, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
