#include "network_analyst/directions/recognition/Conflict_resolver.h"

#include "network_analyst/directions/evaluation/Measured_value.h"
#include "network_analyst/directions/recognition/Data_mixer.h"
#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/network/network_enumerations.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The key of the empty id: no id given.
constexpr std::uint32_t no_id = 0x811c9dc5u;

double position(const Route_position& p)
{
    return p.element + p.offset;
}

double begin_of(const Recognized_item& item)
{
    return position(item.begin);
}

double end_of(const Recognized_item& item)
{
    return position(item.end);
}

std::unique_ptr<Recognized_item> made_like(std::uint32_t key, const Recognized_item& like, std::int32_t item_class)
{
    auto made = std::make_unique<Recognized_item>(key, item_class);
    made->turn_angle = like.turn_angle;
    made->from_azimuth = like.from_azimuth;
    made->arrival_time = like.arrival_time;
    return made;
}

// The primary fused with the secondary into the primary's slot.
void fuse(std::uint32_t result, std::uint32_t origin, std::unique_ptr<Recognized_item>& primary,
    const Recognized_item& secondary)
{
    const Recognized_item& p = *primary;
    auto fused = made_like(result == no_id ? p.key : result, p, p.item_class);
    fused->begin = p.begin;
    fused->end = end_of(secondary) > end_of(p) ? secondary.end : p.end;
    if (origin != no_id)
        fused->set_int(Item_property::fused_end, static_cast<std::int32_t>(std::trunc(end_of(*fused))));
    mix_data(p, secondary, *fused);
    primary = std::move(fused);
}

// The item of the slot replaced by one of the result id over the positions
// of positions_of, or removed when the rule names no result.
void replace(std::uint32_t result, std::unique_ptr<Recognized_item>& slot, const Recognized_item& positions_of)
{
    if (result == no_id) {
        slot.reset();
        return;
    }
    const Recognized_item& old = *slot;
    auto made = made_like(result, old, old.item_class);
    made->begin = positions_of.begin;
    made->end = positions_of.end;
    mix_data(old, old, *made);
    slot = std::move(made);
}

} // namespace

void Conflict_resolver::configure(const std::vector<Conflict_rule_config>& rules, std::int32_t network_length_units)
{
    rules_.clear();
    rule_count_ = 0;
    for (const Conflict_rule_config& config : rules) {
        const auto action = static_cast<std::int32_t>(config.action);
        if (action < 0 || action > static_cast<std::int32_t>(Conflict_action_type::eCATMergeEnding))
            throw std::runtime_error("Unknown conflict resolve action");
        if (config.priority > highest_)
            highest_ = config.priority;
        if (config.priority < lowest_)
            lowest_ = config.priority;
        const double limit = config.extent == -1
            ? -1.0
            : Measured_value(config.extent, Geodatabase::miles_units).in_units(network_length_units);
        rules_[config.priority].push_back({ recognizer_key(config.primary), recognizer_key(config.secondary),
            config.action, recognizer_key(config.result), limit, recognizer_key(config.origin) });
        ++rule_count_;
    }
}

void Conflict_resolver::resolve(Recognition_data& data, std::vector<Recognized_items>& lists) const
{
    std::size_t items = 0;
    for (const Recognized_items& list : lists)
        for (const auto& item : list)
            items += item ? 1 : 0;
    // Every restart comes from a rule replacing the primary's id; without a
    // cycle there are fewer than one per rule and item.
    const std::size_t restart_limit = rule_count_ * items;
    for (const auto& entry : rules_) {
        const Rules& rules = entry.second;
        for (std::size_t e = 0; e < lists.size(); ++e)
            for (std::size_t s = 0; s < lists[e].size(); ++s)
                scan(rules, { e, s }, data, lists, restart_limit);
    }
    for (Recognized_items& list : lists) {
        std::size_t kept = 0;
        for (auto& item : list)
            if (item)
                list[kept++] = std::move(item);
        list.resize(kept);
    }
}

void Conflict_resolver::scan(const Rules& rules, Slot primary, Recognition_data& data,
    std::vector<Recognized_items>& lists, std::size_t restart_limit) const
{
    const auto& slot = lists[primary.element][primary.index];
    if (!slot)
        return;
    std::uint32_t current = slot->key;
    const double begin = begin_of(*slot);
    const double end = end_of(*slot);
    const auto first = static_cast<std::size_t>(slot->begin.element);
    std::size_t last = static_cast<std::size_t>(slot->end.element) + (slot->end.offset == 1.0 ? 1 : 0);
    if (last >= lists.size())
        last = lists.size() - 1;

    std::size_t restarts = 0;
    std::size_t i = first;
    while (i <= last) {
        for (std::size_t k = 0; k < lists[i].size(); ++k) {
            if (!slot || slot->key != current)
                break;
            const auto& other = lists[i][k];
            if (!other || other.get() == slot.get())
                continue;
            const double other_begin = begin_of(*other);
            if (begin <= other_begin && other_begin <= end)
                apply(rules, primary, { i, k }, data, lists);
        }
        if (slot && slot->key != current) {
            // The primary became another recognizer's item: its rules
            // apply to the same stretch from the start.
            if (++restarts > restart_limit)
                throw std::runtime_error("Conflict rules do not converge");
            current = slot->key;
            i = first;
        } else {
            ++i;
        }
    }
}

void Conflict_resolver::apply(const Rules& rules, Slot primary, Slot secondary, Recognition_data& data,
    std::vector<Recognized_items>& lists) const
{
    auto& p = lists[primary.element][primary.index];
    auto& s = lists[secondary.element][secondary.index];
    const Rule* found = nullptr;
    for (const Rule& rule : rules)
        if (rule.primary == p->key && rule.secondary == s->key) {
            found = &rule;
            break;
        }
    if (!found)
        return;
    if (found->extent_limit != -1) {
        double sum = 0.0;
        for (std::int32_t i = p->begin.element; i < s->begin.element; ++i) {
            double length = 0.0;
            data.at(Maneuver_recognizer::length_slot).double_value(i, length);
            sum += length;
        }
        if (!(sum <= found->extent_limit))
            return;
    }
    act(*found, p, s);
}

void Conflict_resolver::act(
    const Rule& rule, std::unique_ptr<Recognized_item>& primary, std::unique_ptr<Recognized_item>& secondary)
{
    const double p_begin = begin_of(*primary);
    const double p_end = end_of(*primary);
    const double s_begin = begin_of(*secondary);
    const double s_end = end_of(*secondary);
    switch (rule.action) {
    case Conflict_action_type::eCATRestrict:
        if (s_begin <= p_end)
            secondary.reset();
        break;
    case Conflict_action_type::eCATRestrictBeginning:
        if (p_begin == s_begin)
            secondary.reset();
        else if (s_begin <= p_end)
            primary->set_int(Item_property::restricted_from, secondary->begin.element);
        break;
    case Conflict_action_type::eCATRestrictContinuation:
        if (s_begin < p_end)
            secondary.reset();
        break;
    case Conflict_action_type::eCATExtend:
        fuse(rule.result, rule.origin, primary, *secondary);
        break;
    case Conflict_action_type::eCATMerge:
        if (s_begin <= p_end) {
            fuse(rule.result, rule.origin, primary, *secondary);
            primary->set_double(Item_property::merged_turn, secondary->turn_angle);
            secondary.reset();
        }
        break;
    case Conflict_action_type::eCATAbsorb:
        if (p_begin <= s_begin && s_end <= p_end) {
            fuse(rule.result, rule.origin, primary, *secondary);
            secondary.reset();
        }
        break;
    case Conflict_action_type::eCATReplacePrimary:
        if (s_begin <= p_end)
            replace(rule.result, primary, *secondary);
        break;
    case Conflict_action_type::eCATReplaceSecondary:
        if (s_begin <= p_end)
            replace(rule.result, secondary, *secondary);
        break;
    case Conflict_action_type::eCATMergeBeginning:
        if (p_begin == s_begin) {
            fuse(rule.result, rule.origin, primary, *secondary);
            secondary.reset();
        }
        break;
    case Conflict_action_type::eCATMergeEnding:
        if (p_end == s_begin) {
            fuse(rule.result, rule.origin, primary, *secondary);
            secondary.reset();
        }
        break;
    }
}

} // namespace Vexa_runtimecore::Network_analyst
