#pragma once

#include "geometry/base/Envelope_2D.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Feature_key.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/Label_part.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Labeling {

class Extent;

// One labelled feature: its geometry in screen units, prepared once per
// update for placement, and its labels, at most one per label class.
class Feature_family
{
public:
    enum Kind : std::uint32_t { undecided = 0, point = 1, line = 2, polygon = 3 };

    explicit Feature_family(Feature_key key_)
        : key(key_)
    { }
    Feature_family(const Feature_family&) = delete;
    Feature_family& operator=(const Feature_family&) = delete;

    // The family's label of the class, or null.
    Label_family* find_label_family(std::int32_t label_class_id) const;
    // Adds an empty label of the class when there is none.
    Label_family& find_or_add_label_family(const std::shared_ptr<Label_class_>& label_class);
    // Tells `on_remove` the label and `on_record` the graphic id of each of
    // its records, then forgets it; false when there is none.
    bool remove_label_family(std::int32_t label_class_id, const std::function<void(Label_family&)>& on_remove,
        const std::function<void(std::int32_t)>& on_record);

    // From the first class that labels the feature; kept afterwards.
    void set_kind_from_placement(const Label_class_& label_class);
    // For polygon placement: every ring and hole ends where it starts.
    void close_rings();
    // For polygon placement: rings of negative signed area move to `holes`.
    void separate_holes();
    // Joins line parts end to end for line placements of a line feature.
    void merge_line_parts(const Label_class_& label_class);
    // Simplifies the unsimplified parts into the working parts with the
    // tolerance the finest label class asks for at the size ratio.
    void simplify_lines(double size_ratio);
    // For point features: the points into the world's period and the label
    // envelope, grown by the symbol margin.
    void update_point_envelope(double unit_size, double wrap_width);
    // For point features: no part's first point lies inside the view.
    bool points_outside_view(const Extent& view) const;

    Feature_key key;
    std::vector<Label_part> unsimplified_parts;
    std::vector<Label_part> working_parts;
    std::vector<std::vector<Geometry::Point_2D>> holes;
    double symbol_size = 0;
    std::vector<std::shared_ptr<Label_family>> label_families;
    Geometry::Envelope_2D label_envelope;
    double last_unit_size = 0;
    std::uint32_t geometry_kind = undecided;
    std::uint8_t sourceless_label_count = 0;
};

} // namespace Vexa_runtimecore::Labeling
