#pragma once

#include "cim_rasterizer/model/Property_set.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {
class Geometry;
struct Envelope_2D;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Text_transformation_cursor;

// Where a text, or a boxed layer, goes relative to the geometry.
class Text_placement final : public Property_set
{
public:
    enum Kind : int {
        point = 200,
        line = 201,
        area = 202,
    };

    static std::shared_ptr<Text_placement> create() { return std::make_shared<Text_placement>(); }
    // The placement of a dictionary's label placement JSON (defined with
    // the JSON reader): null for an empty text and for one that does not
    // read.
    static std::shared_ptr<Text_placement> from_json_text(const std::string& text);

    std::unique_ptr<Property_set> new_instance() const override { return std::make_unique<Text_placement>(); }
    std::unique_ptr<Text_placement> clone() const { return clone_as(*this); }

    // The text steps on `geometry` for what spans `extent`; none for a kind
    // other than point, line and area. Defined in
    // operators/cursor_creation.cpp, beside the factory it asks.
    std::shared_ptr<Text_transformation_cursor> create_cursor(
        std::shared_ptr<Geometry::Geometry> geometry, const Geometry::Envelope_2D& extent) const;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
