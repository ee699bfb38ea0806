#include "geometry/model/Simple_geometry_cursor.h"

#include <cstddef>
#include <utility>

namespace Vexa_runtimecore::Geometry {

Simple_geometry_cursor::Simple_geometry_cursor(std::shared_ptr<Geometry> g)
    : geometry_(std::move(g))
    , count_(1)
{ }

Simple_geometry_cursor::Simple_geometry_cursor(std::shared_ptr<Geometry_vector> v)
    : geometries_(std::move(v))
    , count_(geometries_ ? int(geometries_->size()) : 0)
{ }

Simple_geometry_cursor::Simple_geometry_cursor(Geometry_vector&& v)
    : geometries_(std::make_shared<Geometry_vector>(std::move(v)))
    , count_(int(geometries_->size()))
{ }

std::shared_ptr<Geometry> Simple_geometry_cursor::next()
{
    if (index_ >= count_ - 1)
        return nullptr;
    if (geometry_ || !geometries_) {
        ++index_;
        return geometry_;
    }
    // The vector is shared: a caller may have shortened it since. Its end
    // then ends the stream instead of being read past.
    if (std::size_t(index_ + 1) >= geometries_->size())
        return nullptr;
    ++index_;
    return (*geometries_)[std::size_t(index_)];
}

int Simple_geometry_cursor::get_geometry_id()
{
    return index_;
}

} // namespace Vexa_runtimecore::Geometry
