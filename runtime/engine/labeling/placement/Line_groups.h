#pragma once

#include "geometry/base/Point_2D.h"
#include "labeling/placement/Line_group_key.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Labeling {

class Feature_family;
class Label_family;
class Label_part;
class Position_record;

// Line labels that look the same (equal `Line_group_key`) and whose parts
// meet end to end, kept in chains, so that a street stored as many pieces
// shows one label: the one on the longest piece. Whenever a chain changes,
// its records are marked for placement. Only families of a line placement
// kind take part. Records are not owned: a family leaves the groups before
// its records go.
class Line_groups
{
public:
    // One chain: its records with the first and last point their part had
    // when it joined.
    struct Line_chain
    {
        std::vector<Position_record*> records;
        std::vector<std::pair<Geometry::Point_2D, Geometry::Point_2D>> ends;
    };

    // Adds each record that has a part to the chains its part touches,
    // merging them, or to a new chain.
    void register_family(Label_family& family);
    // Takes the family out; the other families of its group are grouped
    // anew, and the records that shared a chain with it are marked.
    void unregister_family(Label_family& family);
    // Takes a line feature's records out of their chains before its
    // geometry changes, splitting what they joined; register its families
    // again afterwards.
    void detach_feature(Feature_family& feature);

    // False when another record of the record's chain that is shown (and
    // waits for no placement) or kept on line lies on a strictly longer
    // part.
    bool may_show(const Label_family& family, const Position_record& record, const Label_part* part) const;
    // The first other record of the record's chain that is shown or kept on
    // line, to be hidden when this one is shown; null when there is none.
    Position_record* other_shown(const Label_family& family, const Position_record& record) const;

    // The chains of the family's group, for inspection; null when it has
    // none.
    const std::vector<Line_chain>* chains_of(const Label_family& family) const;

private:
    using Group = std::vector<Line_chain>;
    using Ends = std::pair<Geometry::Point_2D, Geometry::Point_2D>;

    Group* group_of(const Label_family& family);
    const Group* group_of(const Label_family& family) const;
    const Line_chain* chain_with(const Label_family& family, const Position_record& record) const;
    // Adds the record (unless it is there) to the first chain its ends
    // touch, merges the other touching ones into it and marks the merged
    // chain's records; a new chain when none touches.
    static void join(Group& group, Position_record* record, const Ends& ends);
    // The chain without the family's records, regrouped by the ends kept.
    static Group split(const Line_chain& chain, const Label_family& family);

    std::map<Line_group_key, Group> groups_;
    // The chain of each record, rebuilt at the first query after a change:
    // the pass asks about every line record while nothing changes.
    mutable std::unordered_map<const Position_record*, const Line_chain*> chain_of_record_;
    mutable bool index_stale_ = true;
    // The key each registered family was grouped under, so that a family
    // whose text or class changed since is still found.
    std::unordered_map<const Label_family*, Line_group_key> keys_;
};

} // namespace Vexa_runtimecore::Labeling
