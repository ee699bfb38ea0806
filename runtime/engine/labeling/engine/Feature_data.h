#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Point_3D.h"
#include "labeling/engine/Feature_key.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Labeling {

template <int Dimension>
class Feature_data;

// One feature to label as a data source hands it out: key, parts, symbol
// size, the evaluated label text and an angle.
template <>
class Feature_data<2>
{
public:
    Feature_data() = default;
    Feature_data(const Feature_data&) = delete;
    Feature_data& operator=(const Feature_data&) = delete;
    virtual ~Feature_data() = default;

    virtual void set_key(const Feature_key& key) = 0;
    virtual Feature_key key() const = 0;
    // False and nothing added for an empty list.
    virtual bool add_part(const std::vector<Geometry::Point_2D>& points) = 0;
    virtual void add_point_part(Geometry::Point_2D point) = 0;
    // A part of n zero points, filled in place through the result; null and
    // an empty part for n = 0.
    virtual Geometry::Point_2D* new_part(std::size_t n) = 0;
    virtual void set_symbol_size(double size) = 0;
    virtual double symbol_size() const = 0;
    virtual void set_text(const std::string& text) = 0;
    virtual const std::string& text() const = 0;
    virtual void set_angle(double radians) = 0;
    virtual double angle() const = 0;
    virtual void clear_parts() = 0;
    // Exchanges the part lists; the other must be of the same kind
    // (std::bad_cast otherwise).
    virtual void swap_parts(Feature_data& other) = 0;
};

template <>
class Feature_data<3>
{
public:
    Feature_data() = default;
    Feature_data(const Feature_data&) = delete;
    Feature_data& operator=(const Feature_data&) = delete;
    virtual ~Feature_data() = default;

    virtual void set_key(const Feature_key& key) = 0;
    virtual Feature_key key() const = 0;
    virtual bool add_part(const std::vector<Geometry::Point_3D>& points) = 0;
    virtual void add_point_part(Geometry::Point_3D point) = 0;
    virtual Geometry::Point_3D* new_part(std::size_t n) = 0;
    virtual void set_symbol_size(double size) = 0;
    virtual double symbol_size() const = 0;
    virtual void set_text(const std::string& text) = 0;
    virtual const std::string& text() const = 0;
    virtual void set_angle(double radians) = 0;
    virtual double angle() const = 0;
    virtual void clear_parts() = 0;
};

} // namespace Vexa_runtimecore::Labeling
