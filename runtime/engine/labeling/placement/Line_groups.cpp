/*
 * Chains the records of line families that share a key and whose parts meet at their end points,
 * and answers which record of a chain may carry the label. Registering and detaching change the
 * groups and mark affected records for placement; the queries made during a pass go through a
 * lookup from record to chain. That lookup holds pointers into the groups, so code that changes a
 * group must also set index_stale_. The key stored at registration, not a freshly computed one,
 * leads back to a family's group.
 */
#include "labeling/placement/Line_groups.h"

#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/Label_part.h"
#include "labeling/engine/Position_record.h"
#include "labeling/placement/placement_kinds.h"

#include <algorithm>

namespace Vexa_runtimecore::Labeling {

using Geometry::Point_2D;

namespace line_groups_cpp {

bool is_line_family(const Label_family& family)
{
    return is_line_kind(family.label_class()->placement());
}

// Compares all four pairings, so the direction in which either part was drawn does not matter; the
// points must be exactly equal.
bool ends_touch(const std::pair<Point_2D, Point_2D>& a, const std::pair<Point_2D, Point_2D>& b)
{
    return a.first == b.first || a.first == b.second || a.second == b.first || a.second == b.second;
}

bool touches(const Line_groups::Line_chain& chain, const std::pair<Point_2D, Point_2D>& ends)
{
    return std::any_of(chain.ends.begin(), chain.ends.end(), [&ends](const auto& e) { return ends_touch(e, ends); });
}

bool holds(const Line_groups::Line_chain& chain, const Position_record* record)
{
    return std::find(chain.records.begin(), chain.records.end(), record) != chain.records.end();
}

// A record kept on line counts even while it is marked: the running pass has given it a place but
// publishes it only at the end.
bool counts(const Position_record& record)
{
    return record.kept_on_line || (record.shown && !record.needs_placement);
}

double part_length(const Position_record& record)
{
    const Label_part* part = record.part();
    return part && !part->points().empty() ? part->total_length() : 0;
}

} // namespace line_groups_cpp

using namespace line_groups_cpp;

Line_groups::Group* Line_groups::group_of(const Label_family& family)
{
    // Every change starts here.
    index_stale_ = true;
    const auto key = keys_.find(&family);
    if (key == keys_.end())
        return nullptr;
    // A key can outlive its group: unregister_family erases the group and registers again only the
    // families that had a record in one of its chains.
    const auto group = groups_.find(key->second);
    return group == groups_.end() ? nullptr : &group->second;
}

const Line_groups::Group* Line_groups::group_of(const Label_family& family) const
{
    const auto key = keys_.find(&family);
    if (key == keys_.end())
        return nullptr;
    const auto group = groups_.find(key->second);
    return group == groups_.end() ? nullptr : &group->second;
}

const std::vector<Line_groups::Line_chain>* Line_groups::chains_of(const Label_family& family) const
{
    return group_of(family);
}

void Line_groups::join(Group& group, Position_record* record, const Ends& ends)
{
    std::vector<std::size_t> touching;
    for (std::size_t i = 0; i < group.size(); ++i)
        if (touches(group[i], ends))
            touching.push_back(i);
    if (touching.empty()) {
        group.push_back(Line_chain { { record }, { ends } });
        return;
    }
    Line_chain& target = group[touching.front()];
    if (!holds(target, record)) {
        target.records.push_back(record);
        target.ends.push_back(ends);
    }
    // From the highest index down, each merged chain changes places with the
    // last one that still counts, so that the lower indices stay valid.
    std::size_t live = group.size();
    // With chains 1, 3 and 4 of six touching, chain 1 takes in 4 and then 3, the former chain 5
    // ends up at index 3, and the group shrinks to four.
    for (std::size_t k = touching.size(); k-- > 1;) {
        Line_chain& merged = group[touching[k]];
        target.records.insert(target.records.end(), merged.records.begin(), merged.records.end());
        target.ends.insert(target.ends.end(), merged.ends.begin(), merged.ends.end());
        std::swap(merged, group[--live]);
    }
    group.resize(live);
    // Marks the records that were there before too, since the longest piece may now be another
    // one. A record that starts a chain of its own has returned above, unmarked.
    for (Position_record* r : target.records)
        r->needs_placement = true;
}

void Line_groups::register_family(Label_family& family)
{
    if (!is_line_family(family))
        return;
    const Line_group_key key = Line_group_key::of(family);
    keys_[&family] = key;
    index_stale_ = true;
    Group& group = groups_[key];
    for (Position_record& record : family.records()) {
        const Label_part* part = record.part();
        if (!part || part->points().empty())
            continue;
        // Only the first and last points count, so a part that meets another in its middle is not
        // joined to it there.
        join(group, &record, Ends(part->points().front(), part->points().back()));
    }
}

void Line_groups::unregister_family(Label_family& family)
{
    const auto key = keys_.find(&family);
    if (key == keys_.end())
        return;
    const auto found = groups_.find(key->second);
    // Comes after the group lookup, which still needs the key stored in this entry.
    keys_.erase(key);
    index_stale_ = true;
    if (found == groups_.end())
        return;
    std::vector<Label_family*> others;
    for (const Line_chain& chain : found->second) {
        const bool shared = std::any_of(chain.records.begin(), chain.records.end(),
            [&family](const Position_record* r) { return &r->family() == &family; });
        for (Position_record* r : chain.records) {
            Label_family* owner = &r->family();
            if (owner == &family)
                continue;
            if (std::find(others.begin(), others.end(), owner) == others.end())
                others.push_back(owner);
            // Marked here because join does not mark a record that ends up alone in a new chain.
            if (shared)
                r->needs_placement = true;
        }
    }
    // The old group must go first, or the others would join their own former chains, which still
    // hold the family's records.
    groups_.erase(found);
    for (Label_family* other : others)
        register_family(*other);
}

Line_groups::Group Line_groups::split(const Line_chain& chain, const Label_family& family)
{
    Line_chain kept;
    for (std::size_t i = 0; i < chain.records.size(); ++i) {
        if (&chain.records[i]->family() == &family)
            continue;
        kept.records.push_back(chain.records[i]);
        kept.ends.push_back(chain.ends[i]);
    }
    if (kept.records.size() == chain.records.size())
        return { chain };
    Group regrouped;
    // Joining the rest one by one finds the gaps: with pieces A-B, B-C and C-D, taking out B-C
    // leaves two chains, as A-B and C-D share no end.
    for (std::size_t i = 0; i < kept.records.size(); ++i) {
        kept.records[i]->needs_placement = true;
        join(regrouped, kept.records[i], kept.ends[i]);
    }
    return regrouped;
}

void Line_groups::detach_feature(Feature_family& feature)
{
    if (feature.geometry_kind != Feature_family::line)
        return;
    // The family keeps its key, and its group stays in the map even when no chain is left in it.
    for (const auto& family : feature.label_families) {
        Group* group = group_of(*family);
        if (!group)
            continue;
        Group result;
        for (const Line_chain& chain : *group) {
            Group pieces = split(chain, *family);
            result.insert(result.end(), std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
        }
        *group = std::move(result);
    }
}

const Line_groups::Line_chain* Line_groups::chain_with(const Label_family& family, const Position_record& record) const
{
    // A change to a group can move its chains in memory, so the whole lookup is rebuilt rather
    // than patched.
    if (index_stale_) {
        chain_of_record_.clear();
        for (const auto& entry : groups_)
            for (const Line_chain& chain : entry.second)
                for (const Position_record* r : chain.records)
                    chain_of_record_.emplace(r, &chain);
        index_stale_ = false;
    }
    if (!keys_.count(&family))
        return nullptr;
    const auto found = chain_of_record_.find(&record);
    return found == chain_of_record_.end() ? nullptr : found->second;
}

// With pieces of 120 and 80, the shorter is refused once the longer one counts; until then it
// passes and may lose its label later. Pieces of equal length do not refuse each other.
bool Line_groups::may_show(const Label_family& family, const Position_record& record, const Label_part* part) const
{
    const Line_chain* chain = chain_with(family, record);
    if (!chain)
        return true;
    const double length = part && !part->points().empty() ? part->total_length() : 0;
    for (const Position_record* other : chain->records) {
        if (other != &record && counts(*other) && part_length(*other) > length)
            return false;
    }
    return true;
}

// Unlike may_show, this also reports a shown record that is still marked, because its graphic has
// to come down too.
Position_record* Line_groups::other_shown(const Label_family& family, const Position_record& record) const
{
    const Line_chain* chain = chain_with(family, record);
    if (!chain)
        return nullptr;
    for (Position_record* other : chain->records) {
        if (other != &record && (other->shown || other->kept_on_line))
            return other;
    }
    return nullptr;
}

} // namespace Vexa_runtimecore::Labeling
