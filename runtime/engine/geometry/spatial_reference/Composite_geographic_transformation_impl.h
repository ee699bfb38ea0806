/*
 * Stores a chain as a vector of shared steps with a read-only flag, and adds the point
 * transformation that the interface lacks.
 */
#pragma once

#include "geometry/spatial_reference/Composite_geographic_transformation.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

class Composite_geographic_transformation_impl : public Composite_geographic_transformation
{
public:
    Composite_geographic_transformation_impl();

    int get_size() const override { return static_cast<int>(steps_.size()); }
    std::shared_ptr<Geographic_transformation> get_at(int index) const override;
    void set_at(int index, std::shared_ptr<Geographic_transformation> step) override;
    void add(std::shared_ptr<Geographic_transformation> step) override;
    void check_modifiable() const override;
    void remove_at(int index) override;
    std::shared_ptr<Composite_geographic_transformation> get_inverse() const override;
    bool equals(const Composite_geographic_transformation& other) const override;
    int get_hash() const override;

    // No member clears the flag again; get_inverse returns a separate chain that starts out
    // modifiable.
    void set_read_only() { read_only_ = true; }
    // Moves (longitude, latitude) pairs in place through every step: the
    // factors are radians per unit of the points' unit before and after.
    void transform_points(double from_factor, double* points, int count, double to_factor) const;

private:
    void check_index(int index) const;

    // Applied from front to back. equals, get_hash and get_inverse dereference the entries
    // unchecked, so a null step must not be stored.
    std::vector<std::shared_ptr<Geographic_transformation>> steps_;
    bool read_only_ = false;
};

} // namespace Vexa_runtimecore::Geometry
