#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Labeling {

class Extent;
class Feature_family;
struct Label_footprint;

// The symbols of point features, for conflict tests of labels: one list per
// reach (half the symbol size plus one unit, in screen units) sorted by the
// x of each part's first point, so that a label meets only the symbols
// within reach of its x range.
class Point_symbol_index
{
public:
    void rebuild(const std::vector<std::shared_ptr<Feature_family>>& families, double unit_size);

    // The first point feature other than the two skipped ones (either may be
    // null) whose symbol the footprint runs into; null when there is none.
    const Feature_family* first_conflicting(const Label_footprint& footprint, const Extent& view,
        const Feature_family* skip, const Feature_family* also_skip) const;

private:
    struct Entry
    {
        double x;
        const Feature_family* family;
        std::size_t part;
    };
    std::map<double, std::vector<Entry>> lists_;
};

} // namespace Vexa_runtimecore::Labeling
