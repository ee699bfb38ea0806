#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// A pull stream of geometries: operators read their input through one and hand
// their results out through another, so that many geometries pass without
// being held all at once. Used front to back by one thread; no rewind.
class Geometry_cursor
{
public:
    virtual ~Geometry_cursor();

    // The next geometry, or null once the stream is exhausted.
    virtual std::shared_ptr<Geometry> next() = 0;
    // The position of the input geometry that the last next() came from; -1
    // before the first call.
    virtual int get_geometry_id() = 0;
    // Lets a cursor that aggregates its input consume it a step at a time;
    // true when there is nothing to do.
    virtual bool tick();

protected:
    Geometry_cursor() = default;
    Geometry_cursor(const Geometry_cursor&) = default;
    Geometry_cursor& operator=(const Geometry_cursor&) = default;
};

} // namespace Vexa_runtimecore::Geometry
