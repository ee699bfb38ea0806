#pragma once

#include "geometry/model/Geometry_cursor.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// The ready-made cursor over one geometry or a list of them. It shares
// ownership and returns the stored geometries themselves, not copies, so an
// operator that edits its input edits the caller's geometry. The project,
// append and clip cursors derive from it and reuse its storage.
class Simple_geometry_cursor : public Geometry_cursor
{
public:
    using Geometry_vector = std::vector<std::shared_ptr<Geometry>>;

    // Yields g once; a null g ends the stream at once.
    explicit Simple_geometry_cursor(std::shared_ptr<Geometry> g);
    // Yields the elements of v in order, as many as v held here; a null v is
    // an empty stream.
    explicit Simple_geometry_cursor(std::shared_ptr<Geometry_vector> v);
    // Takes v's contents into a shared vector of its own.
    explicit Simple_geometry_cursor(Geometry_vector&& v);

    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

protected:
    std::shared_ptr<Geometry> geometry_;
    std::shared_ptr<Geometry_vector> geometries_;
    int index_ = -1;
    int count_;
};

} // namespace Vexa_runtimecore::Geometry
