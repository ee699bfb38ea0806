#pragma once

#include "geocoding/common/Virtual_row.h"

#include <memory>

namespace Vexa_runtimecore::Geocoding {

class Candidate;

// The field provider of a candidate that a match method makes: no fields,
// only the shape the method computed.
class Shape_row final : public Virtual_row
{
public:
    explicit Shape_row(std::shared_ptr<Geometry::Geometry> shape)
        : shape_(std::move(shape))
    { }

    std::uint32_t get_field_count() override { return 0; }
    Data_field* get_field(std::uint32_t /*index*/) override { return nullptr; }
    void set_record(std::shared_ptr<Database_record> /*record*/, Property_set* /*value_source*/) override { }
    bool get_geometry(std::shared_ptr<Geometry::Geometry>& geometry) override;
    void set_input_geometry(std::shared_ptr<Geometry::Geometry> /*geometry*/) override { }

private:
    std::shared_ptr<Geometry::Geometry> shape_;
};

// A self-contained candidate whose shape is the given geometry.
std::shared_ptr<Candidate> make_shaped_candidate(std::shared_ptr<Geometry::Geometry> shape);

} // namespace Vexa_runtimecore::Geocoding
