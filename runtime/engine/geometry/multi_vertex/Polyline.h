#pragma once

#include "geometry/multi_vertex/Multi_path.h"

namespace Vexa_runtimecore::Geometry {

// Open or closed paths of segments, of dimension 1.
class Polyline final : public Multi_path
{
public:
    // With the default (x, y) description.
    Polyline();
    explicit Polyline(const Vertex_description* description);

    int get_type() const override;
    int get_dimension() const override { return 1; }
    std::unique_ptr<Geometry> create_instance() const override;
};

} // namespace Vexa_runtimecore::Geometry
