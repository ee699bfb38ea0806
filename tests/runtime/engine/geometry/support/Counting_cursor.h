#pragma once

#include "geometry/model/Geometry_cursor.h"

#include <memory>
#include <utility>
#include <vector>

// Hands out the geometries with ids 10, 11, ... and counts how often it is
// asked, so that tests see what a cursor reads and when.
class Counting_cursor final : public Vexa_runtimecore::Geometry::Geometry_cursor
{
public:
    explicit Counting_cursor(std::vector<std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>> geometries)
        : geometries_(std::move(geometries))
    { }
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> next() override
    {
        ++calls;
        if (index_ + 1 >= int(geometries_.size()))
            return nullptr;
        return geometries_[std::size_t(++index_)];
    }
    int get_geometry_id() override { return index_ + 10; }
    int calls = 0;

private:
    std::vector<std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>> geometries_;
    int index_ = -1;
};
