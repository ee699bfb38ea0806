#pragma once

#include "map_renderer/textures/Glyph_key.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Graphic_buffer;
class Sequence;

// The draw sequences one graphic is drawn with, in order: what the sequence
// factory makes and graphics keep, add to their graphic buffer and take out
// again. Placeholders (`Sequence::placeholder_type`) stand for pictures
// still on their way and are never put in a buffer.
class Multi_sequence
{
public:
    // Empty, with room for `count` entries.
    explicit Multi_sequence(std::size_t count = 0);
    // The one sequence; empty for a null one.
    explicit Multi_sequence(std::shared_ptr<Sequence> sequence);

    void add(std::shared_ptr<Sequence> sequence);
    void append(const Multi_sequence& other);
    // Every entry that is this object.
    void remove(const std::shared_ptr<Sequence>& sequence);
    // The first entry of the kind, or null.
    std::shared_ptr<Sequence> find_by_kind(int kind) const;
    void for_each(const std::function<void(const std::shared_ptr<Sequence>&)>& function) const;
    void set_visible_where(bool value, const std::function<bool(const Sequence&)>& predicate) const;
    bool has_joined_lines() const;
    // Every entry but placeholders. A sequence whose index usage differs
    // from the buffer's throws, with the entries before it added.
    void add_to_buffer(const std::shared_ptr<Graphic_buffer>& buffer) const;
    void remove_from_buffer() const;
    // Joined lines extruded again for the map's new resolution (map units
    // per pixel).
    void set_resolution(double resolution) const;
    // A placeholder carries all 16 bytes of the key.
    bool has_placeholder_for(const Glyph_key& key) const;
    // A rebuild: each joined entry takes over the data of the first new
    // sequence of its kind when `keep_joined` (keeping its place in the
    // buffer, the new one dropped), or else moves to the result; what is
    // left of the new list is appended. Answers the retired sequences.
    Multi_sequence update_from(Multi_sequence new_list, bool keep_joined);

    std::size_t size() const { return sequences.size(); }
    bool empty() const { return sequences.empty(); }
    const std::shared_ptr<Sequence>& at(std::size_t i) const { return sequences.at(i); }

private:
    std::vector<std::shared_ptr<Sequence>> sequences;
};

} // namespace Vexa_runtimecore::Map_renderer
