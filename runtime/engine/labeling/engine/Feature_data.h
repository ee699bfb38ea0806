#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Point_3D.h"
#include "labeling/engine/Feature_key.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Labeling {

// One feature to label as a data source hands it out: key, parts of points,
// symbol size, the evaluated label text and an angle.
template <typename Point>
class Feature_record
{
public:
    Feature_record() = default;
    Feature_record(const Feature_record&) = delete;
    Feature_record& operator=(const Feature_record&) = delete;
    virtual ~Feature_record() = default;

    virtual void set_key(const Feature_key& key) = 0;
    virtual Feature_key key() const = 0;
    // False and nothing added for an empty list.
    virtual bool add_part(const std::vector<Point>& points) = 0;
    virtual void add_point_part(Point point) = 0;
    // A part of n zero points, filled in place through the result; null and
    // an empty part for n = 0.
    virtual Point* new_part(std::size_t n) = 0;
    virtual void set_symbol_size(double size) = 0;
    virtual double symbol_size() const = 0;
    virtual void set_text(const std::string& text) = 0;
    virtual const std::string& text() const = 0;
    virtual void set_angle(double radians) = 0;
    virtual double angle() const = 0;
    virtual void clear_parts() = 0;
};

template <int Dimension>
class Feature_data;

template <>
class Feature_data<2> : public Feature_record<Geometry::Point_2D>
{
public:
    // Exchanges the part lists; the other must be of the same kind
    // (std::bad_cast otherwise).
    virtual void swap_parts(Feature_data& other) = 0;
};

template <>
class Feature_data<3> : public Feature_record<Geometry::Point_3D>
{
};

} // namespace Vexa_runtimecore::Labeling
