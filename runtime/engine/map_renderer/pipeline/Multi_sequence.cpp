/*
 * Keeps sequences in draw order in one vector and passes calls on to them, leaving placeholders
 * out of the buffer calls. Joined lines, the sequences whose `flag2()` is set, are the ones
 * extruded again for a new resolution and the ones a rebuild refreshes or retires. The list
 * remembers no buffer, so after a rebuild the caller adds the new sequences and takes the retired
 * ones out.
 */
#include "map_renderer/pipeline/Multi_sequence.h"

#include "map_renderer/sequences/Line_sequence.h"
#include "map_renderer/sequences/Placeholder_sequence.h"
#include "map_renderer/sequences/Sequence.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

namespace {

bool is_joined(const Sequence& sequence)
{
    return sequence.flag2();
}

} // namespace

Multi_sequence::Multi_sequence(std::size_t count)
{
    sequences.reserve(count);
}

Multi_sequence::Multi_sequence(std::shared_ptr<Sequence> sequence)
{
    if (sequence)
        sequences.push_back(std::move(sequence));
}

void Multi_sequence::add(std::shared_ptr<Sequence> sequence)
{
    // A null is not filtered out here as it is in the constructor, and the loops below dereference
    // the entries, so the sequence must exist.
    sequences.push_back(std::move(sequence));
}

void Multi_sequence::append(const Multi_sequence& other)
{
    // `other` must be a different list: a vector may not insert a range of its own elements.
    sequences.insert(sequences.end(), other.sequences.begin(), other.sequences.end());
}

void Multi_sequence::remove(const std::shared_ptr<Sequence>& sequence)
{
    sequences.erase(std::remove(sequences.begin(), sequences.end(), sequence), sequences.end());
}

std::shared_ptr<Sequence> Multi_sequence::find_by_kind(int kind) const
{
    for (const auto& sequence : sequences)
        if (sequence->type() == kind)
            return sequence;
    return nullptr;
}

void Multi_sequence::for_each(const std::function<void(const std::shared_ptr<Sequence>&)>& function) const
{
    for (const auto& sequence : sequences)
        function(sequence);
}

void Multi_sequence::set_visible_where(bool value, const std::function<bool(const Sequence&)>& predicate) const
{
    for (const auto& sequence : sequences)
        if (predicate(*sequence))
            sequence->set_visible(value);
}

bool Multi_sequence::has_joined_lines() const
{
    return std::any_of(sequences.begin(), sequences.end(), [](const auto& sequence) { return is_joined(*sequence); });
}

void Multi_sequence::add_to_buffer(const std::shared_ptr<Graphic_buffer>& buffer) const
{
    for (const auto& sequence : sequences)
        if (sequence->type() != Sequence::placeholder_type)
            sequence->add_to_buffer(buffer);
}

void Multi_sequence::remove_from_buffer() const
{
    for (const auto& sequence : sequences)
        if (sequence->type() != Sequence::placeholder_type)
            sequence->remove_from_buffer();
}

void Multi_sequence::set_resolution(double resolution) const
{
    for (const auto& sequence : sequences)
        if (is_joined(*sequence))
            if (auto* line = dynamic_cast<Line_sequence*>(sequence.get()))
                line->extrude_joined_again(resolution);
}

bool Multi_sequence::has_placeholder_for(const Glyph_key& key) const
{
    return std::any_of(sequences.begin(), sequences.end(), [&](const auto& sequence) {
        const auto* placeholder = dynamic_cast<const Placeholder_sequence*>(sequence.get());
        return placeholder && placeholder->key() == key;
    });
}

// Works on its own copy of the new list, so the caller's stays whole. With two joined entries of
// kind 3 and one new sequence of kind 3, the first entry takes over its data and the second
// retires.
Multi_sequence Multi_sequence::update_from(Multi_sequence new_list, bool keep_joined)
{
    Multi_sequence retired;
    for (auto entry = sequences.begin(); entry != sequences.end();) {
        if (!is_joined(**entry)) {
            ++entry;
            continue;
        }
        const auto kind = (*entry)->type();
        auto& fresh = new_list.sequences;
        const auto found = std::find_if(
            fresh.begin(), fresh.end(), [kind](const auto& sequence) { return sequence->type() == kind; });
        if (keep_joined && found != fresh.end()) {
            (*entry)->replace_geometry(**found);
            // Erased so that a second joined entry cannot take the same data and the closing
            // append does not add it again.
            fresh.erase(found);
            ++entry;
        } else {
            retired.add(std::move(*entry));
            // The move left a null in this slot, which must go before a loop dereferences it;
            // `erase` answers the next entry.
            entry = sequences.erase(entry);
        }
    }
    append(new_list);
    return retired;
}

} // namespace Vexa_runtimecore::Map_renderer
