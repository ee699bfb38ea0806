#pragma once

#include "geometry/base/Point_2D.h"
#include "labeling/placement/Placed_list.h"
#include "labeling/placement/Point_symbol_index.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Labeling {

template <int Dimension>
class Label_layer_interface;
class Extent;
class Feature_family;
class Label_family;
class Line_groups;
class Position_record;
class Render_position_2D_;
struct Label_footprint;

// One placement pass over the engine's features: the marked records are
// placed bucket by bucket in ascending class priority, records already shown
// before new ones, each at its preferred position or, in conflict mode 2, at
// the first free alternative, and published to the layer. Records of line
// kinds are published at the end of the pass.
class Placement_pass
{
public:
    struct Settings
    {
        // The view's (cos, sin).
        Geometry::Point_2D rotation { 1, 0 };
        double size_ratio = 1;
        bool enabled = true;
        std::int32_t conflict_mode_limit = 2;
        // Asked before each record; a cancel leaves the rest marked.
        std::function<bool()> canceled;
        // Whether a data source's labels are shown; all are without it.
        std::function<bool(std::int32_t data_source_id)> source_visible;
        // The chains of touching line labels, of which one shows; none
        // without it.
        Line_groups* line_groups = nullptr;
    };

    Placement_pass(Label_layer_interface<2>& layer, const Extent& view, const Settings& settings);

    // False when the pass was cancelled.
    bool run(const std::vector<std::shared_ptr<Feature_family>>& families);

private:
    // The last label and point symbol that blocked one of a record's
    // candidates, tried first for the next one.
    struct Conflict_memory
    {
        const Position_record* record = nullptr;
        const Feature_family* point = nullptr;
    };

    bool canceled() const;
    void hide(Label_family& family);
    bool blocked_by_duplicate(const Label_family& family, const Position_record& record) const;
    void place_record(Label_family& family, Position_record& record);
    // Anchor, render position and footprint of one candidate, and its tests.
    bool try_candidate(Label_family& family, Position_record& record, std::int32_t kind, double fraction,
        std::int32_t mode, Render_position_2D_& position, Label_footprint& footprint, Conflict_memory& memory);
    bool conflicts(const Label_family& family, const Position_record& record, const Label_footprint& footprint,
        Conflict_memory& memory) const;
    void note_shown(const Position_record& record);
    // The label of the record's chain shown so far gives way to this one.
    void take_chain_label(const Label_family& family, const Position_record& record);

    Label_layer_interface<2>& layer_;
    const Extent& view_;
    Settings settings_;
    double unit_size_;
    double wrap_width_;
    Placed_list placed_;
    Point_symbol_index point_symbols_;
    // Shown, unmarked records by text, for the duplicate test.
    std::unordered_map<std::string, std::vector<const Position_record*>> shown_texts_;
};

} // namespace Vexa_runtimecore::Labeling
