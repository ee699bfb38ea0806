/*
 * Keeps vertices as packed 32-bit words, rewrites them in place and reports changes to the graphic
 * buffer that holds the sequence. Property setters such as set_visible hold the buffer's draw lock
 * shared, return early when nothing differs and report through notify_changed; vertex rewrites
 * report through notify_geometry_changed. Both are silent outside a buffer. Quads must be added
 * before add_to_buffer, as add_quad throws afterwards. The buffer calls a sequence is given travel
 * through a weak owner pointer, which a mutex guards together with the region.
 */
#include "map_renderer/sequences/Sequence.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/display/wrap_around_helpers.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Sequence_run_visitor.h"
#include "map_renderer/sequences/vertex_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <shared_mutex>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Word positions inside one vertex.
constexpr std::size_t word_offset_x = 2;
constexpr std::size_t word_offset_y = 3;
// Follows map x and y, offset x and y, and texture s and t; the pick id comes right after it.
constexpr std::size_t word_colour = 6;

std::uint32_t float_word(float value)
{
    // Copies the bits and does not convert the value: 1.0f becomes 0x3F800000.
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

float word_float(std::uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// 0xAARRGGBB as 0xAABBGGRR: the bytes in memory are R, G, B, A.
std::uint32_t swap_red_blue(std::uint32_t argb)
{
    // 0x80FF0010 becomes 0x801000FF. Alpha and green stay in place.
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

// Holds the owning buffer's draw lock shared while a property changes, so
// that no change lands in the middle of a draw.
class Buffer_guard
{
public:
    explicit Buffer_guard(std::shared_ptr<Graphic_buffer> owner)
        : buffer_(std::move(owner))
    {
        // A sequence without an owner has no draw to wait for, so no lock is taken.
        if (buffer_)
            lock_ = std::shared_lock<std::shared_mutex>(buffer_->draw_lock());
    }

private:
    // Declared before the lock so that it is destroyed after it: the mutex belongs to the buffer
    // and must still exist when the lock lets go.
    std::shared_ptr<Graphic_buffer> buffer_;
    std::shared_lock<std::shared_mutex> lock_;
};

} // namespace

// Of argb only the alpha byte is kept, as the base that rewrite_alpha scales; each vertex brings
// its own colour. A world width of 0 or less leaves wrapping off.
Sequence::Sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y,
    const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_vertices, double world_width)
    : texture_source_(std::move(texture_source))
    , sort_key_(key)
    , base_alpha_(static_cast<std::uint8_t>(argb >> 24))
    , pick_id_(pick_id)
    , world_width_(world_width)
{
    if (world_width > 0)
        set_flag(flag_world_wrapping, true);
    store_.origin = { origin_x, origin_y };
    if (reserve_vertices > 0)
        store_.words.reserve(static_cast<std::size_t>(reserve_vertices) * sequence_vertex_words);
}

void Sequence::set_flag(std::uint8_t bit, bool on)
{
    // Atomic updates of single bits, so threads that change different flags do not undo each
    // other. Relaxed order means that a flag says nothing about other data.
    if (on)
        flags_.fetch_or(bit, std::memory_order_relaxed);
    else
        flags_.fetch_and(static_cast<std::uint8_t>(~bit), std::memory_order_relaxed);
}

void Sequence::set_visible(bool visible_now)
{
    // Held until the notification has returned. The lock is shared, so two setters can still run
    // side by side.
    Buffer_guard guard(owner());
    if (visible() == visible_now)
        return;
    set_flag(flag_visible, visible_now);
    notify_changed(change_visibility);
}

void Sequence::set_selection(int state)
{
    // Any state other than 1 deselects.
    set_selected(state == 1);
}

void Sequence::set_selected(bool selected_now)
{
    Buffer_guard guard(owner());
    if (selected() == selected_now)
        return;
    set_flag(flag_selected, selected_now);
    notify_changed(change_selection);
}

void Sequence::set_flag2(bool value)
{
    Buffer_guard guard(owner());
    if (flag2() == value)
        return;
    set_flag(flag_2, value);
    notify_changed(change_flag2);
}

void Sequence::set_factor(float factor)
{
    Buffer_guard guard(owner());
    if (factor_ == factor)
        return;
    factor_ = factor;
    notify_changed(change_factor);
}

void Sequence::set_rotation(int relative_to_map, float degrees)
{
    Buffer_guard guard(owner());
    const bool turns = relative_to_map == 1;
    // Angles are compared as given, within 1e-6: 0 and 360 count as different.
    if (turns == rotates_with_map() && std::fabs(static_cast<double>(rotation_) - degrees) <= 1e-6)
        return;
    set_flag(flag_rotates_with_map, turns);
    rotation_ = degrees;
    notify_changed(change_rotation);
}

void Sequence::rewrite_alpha(std::uint8_t alpha)
{
    // Scaled from the base alpha, not from the current one, so calls do not add up: with a base of
    // 200, alpha 128 gives 100 and a later 255 brings back 200.
    const std::uint32_t new_alpha = base_alpha_ * static_cast<std::uint32_t>(alpha) / 255;
    for (std::size_t i = word_colour; i < store_.words.size(); i += sequence_vertex_words)
        store_.words[i] = (store_.words[i] & 0x00FFFFFFu) | (new_alpha << 24);
}

bool Sequence::rewrite_scale(float factor, const Geometry::Point_2D& centre)
{
    // The negated test also refuses NaN. A factor of 0 would fold all offsets onto the centre,
    // with no way back.
    if (shader_family() != 1 || !(factor > 0))
        return false;
    for (std::size_t i = 0; i < store_.words.size(); i += sequence_vertex_words) {
        const float x = word_float(store_.words[i + word_offset_x]);
        const float y = word_float(store_.words[i + word_offset_y]);
        // The centre stays fixed: with centre 10 and factor 2, 14 becomes 18. Factors apply to the
        // current offsets, so a second call multiplies the first.
        store_.words[i + word_offset_x] = float_word(static_cast<float>((x - centre.x) * factor + centre.x));
        store_.words[i + word_offset_y] = float_word(static_cast<float>((y - centre.y) * factor + centre.y));
    }
    return true;
}

bool Sequence::rewrite_rotation(float degrees, const Geometry::Point_2D& centre)
{
    if (shader_family() != 1)
        return false;
    const double r = degrees * M_PI / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    for (std::size_t i = 0; i < store_.words.size(); i += sequence_vertex_words) {
        // Both differences are read before either word is written, since each new coordinate needs
        // both old ones.
        const double dx = word_float(store_.words[i + word_offset_x]) - centre.x;
        const double dy = word_float(store_.words[i + word_offset_y]) - centre.y;
        store_.words[i + word_offset_x] = float_word(static_cast<float>(dx * c + dy * s + centre.x));
        store_.words[i + word_offset_y] = float_word(static_cast<float>(-dx * s + dy * c + centre.y));
    }
    return true;
}

void Sequence::set_alpha(std::uint8_t alpha)
{
    rewrite_alpha(alpha);
    notify_geometry_changed(change_vertex_content, nullptr);
}

void Sequence::scale_offsets(float factor, const Geometry::Point_2D& centre)
{
    // A refused rewrite changed nothing, so the buffer is not told.
    if (rewrite_scale(factor, centre))
        notify_geometry_changed(change_vertex_content, nullptr);
}

void Sequence::rotate_offsets(float degrees, const Geometry::Point_2D& centre)
{
    if (rewrite_rotation(degrees, centre))
        notify_geometry_changed(change_vertex_content, nullptr);
}

void Sequence::move_origin(const Geometry::Point_2D& delta)
{
    // Vertices are stored relative to the origin, so moving it moves them all without touching a
    // word.
    store_.origin.x += delta.x;
    store_.origin.y += delta.y;
    notify_geometry_changed(change_vertex_content, nullptr);
}

void Sequence::translate_offsets(const Geometry::Point_2D& delta)
{
    const auto dx = static_cast<float>(delta.x);
    const auto dy = static_cast<float>(delta.y);
    // Applies to every shader family, unlike scaling and rotating.
    for (std::size_t i = 0; i < store_.words.size(); i += sequence_vertex_words) {
        store_.words[i + word_offset_x] = float_word(word_float(store_.words[i + word_offset_x]) + dx);
        store_.words[i + word_offset_y] = float_word(word_float(store_.words[i + word_offset_y]) + dy);
    }
    notify_geometry_changed(change_vertex_content, nullptr);
}

void Sequence::update_vertices(const Vertex_update& update)
{
    // Calls the rewrite helpers rather than the public methods, each of which would notify: up to
    // four changes cost one notification.
    if (update.move) {
        store_.origin.x += update.move->x;
        store_.origin.y += update.move->y;
    }
    if (update.alpha)
        rewrite_alpha(*update.alpha);
    if (update.rotate)
        rewrite_rotation(*update.rotate, update.centre);
    if (update.scale)
        rewrite_scale(*update.scale, update.centre);
    notify_geometry_changed(change_vertex_content, nullptr);
}

void Sequence::bake_offsets(double factor)
{
    for (std::size_t i = 0; i < store_.words.size(); i += sequence_vertex_words) {
        for (std::size_t axis = 0; axis < 2; ++axis) {
            const double offset = word_float(store_.words[i + word_offset_x + axis]);
            const double map = word_float(store_.words[i + axis]);
            // The factor is map units per offset unit: map 100 with offset 4 and factor 2.5
            // becomes 110. The offset is then zeroed, so a second call adds nothing.
            store_.words[i + axis] = float_word(static_cast<float>(map + offset * factor));
            store_.words[i + word_offset_x + axis] = float_word(0.0f);
        }
    }
    notify_geometry_changed(change_vertex_content, nullptr);
}

Geometry::Point_2D Sequence::wrap_point(const Geometry::Point_2D& point) const
{
    if (!(flags() & flag_world_wrapping))
        return point;
    return { wrap_into_world(point.x, world_width_), point.y };
}

Geometry::Point_2D Sequence::to_local(const Geometry::Point_2D& point) const
{
    // Wrapped before the origin is taken off, so that a point from another world copy lands beside
    // its equals. The subtraction is done in double; add_vertex narrows the small difference to
    // float.
    const Geometry::Point_2D wrapped = wrap_point(point);
    return { wrapped.x - store_.origin.x, wrapped.y - store_.origin.y };
}

void Sequence::notify_changed(Change_kind kind)
{
    if (!in_buffer())
        return;
    // The local pointer keeps the buffer alive during the call; it is null if the buffer is
    // already gone.
    if (auto buffer = owner())
        buffer->sequence_changed(shared_from_this(), kind);
}

// old_store is null for changes made in place. Otherwise it is the store that was replaced, which
// lives no longer than this call.
void Sequence::notify_geometry_changed(Change_kind kind, const Vertex_store* old_store)
{
    if (!in_buffer())
        return;
    if (auto buffer = owner())
        buffer->update_sequence(shared_from_this(), kind, old_store);
}

bool Sequence::accept(Sequence_run_visitor& visitor)
{
    return visitor.visit(shared_from_this());
}

int Sequence::add_vertex(
    const Geometry::Point_2D& map, const Geometry::Point_2D& offset, const Geometry::Point_2D& tex, std::uint32_t argb)
{
    // Taken before the insert, so it is the number of the new vertex, as repeat_vertex expects.
    const int number = store_.vertex_count();
    const std::uint32_t vertex[sequence_vertex_words] = { float_word(static_cast<float>(map.x)),
        float_word(static_cast<float>(map.y)), float_word(static_cast<float>(offset.x)),
        float_word(static_cast<float>(offset.y)), float_word(static_cast<float>(tex.x)),
        float_word(static_cast<float>(tex.y)), swap_red_blue(argb), static_cast<std::uint32_t>(pick_id_) };
    store_.words.insert(store_.words.end(), std::begin(vertex), std::end(vertex));
    if (store_.indexed)
        store_.indices.push_back(static_cast<std::uint32_t>(number));
    return number;
}

void Sequence::repeat_vertex(int number)
{
    // With indices a repeat costs one more index; without them the whole vertex is stored again.
    if (store_.indexed) {
        store_.indices.push_back(static_cast<std::uint32_t>(number));
        return;
    }
    // Copied out first: the vector may move as it grows.
    const auto first = static_cast<std::size_t>(number) * sequence_vertex_words;
    std::uint32_t vertex[sequence_vertex_words];
    std::copy_n(store_.words.begin() + static_cast<std::ptrdiff_t>(first), sequence_vertex_words, vertex);
    store_.words.insert(store_.words.end(), std::begin(vertex), std::end(vertex));
}

void Sequence::add_quad(const Quad_corner& a, const Quad_corner& b, const Quad_corner& c, const Quad_corner& d)
{
    if (in_buffer())
        throw Common::Internal_error_exception(
            "Sequence is closed for incremental update", Common::facility_map_rendering);
    // Writes the triangles (a, b, c) and (c, b, d), which share the diagonal from b to c. That is
    // four vertices and six indices, or six vertices without indices.
    add_vertex(a.map, a.offset, a.tex, a.argb);
    const int nb = add_vertex(b.map, b.offset, b.tex, b.argb);
    const int nc = add_vertex(c.map, c.offset, c.tex, c.argb);
    repeat_vertex(nc);
    repeat_vertex(nb);
    add_vertex(d.map, d.offset, d.tex, d.argb);
}

void Sequence::set_indexed(bool indexed)
{
    if (indexed == store_.indexed)
        return;
    // Vertices already written would lack their indices, or have some left over. Asking for the
    // mode already in use is accepted even then.
    if (!store_.words.empty())
        throw Common::Internal_error_exception(
            "Index buffer usage cannot be changed on non-empty sequence", Common::facility_map_rendering);
    store_.indexed = indexed;
}

void Sequence::add_to_buffer(const std::shared_ptr<Graphic_buffer>& buffer)
{
    // Set before the buffer is called; the former value is kept so that a refusal can put it back.
    const bool was_in_buffer = in_buffer_.exchange(true);
    if (was_in_buffer)
        std::fputs("Already in buffer\n", stderr);
    try {
        if (store_.indexed != (buffer->index_usage() != 0))
            throw Common::Invalid_argument_exception(
                "Sequence index buffer usage does not match Graphic buffer usage", Common::facility_map_rendering);
        buffer->add_sequence(shared_from_this());
    } catch (...) {
        // Refused: the sequence stays open as it was.
        in_buffer_.store(was_in_buffer);
        throw;
    }
}

void Sequence::remove_from_buffer()
{
    // The exchange lets one of two simultaneous callers go on, so the buffer is asked once.
    if (!in_buffer_.exchange(false))
        return;
    if (auto buffer = owner())
        buffer->remove_sequence(shared_from_this());
}

void Sequence::set_sort_key(const Sort_key& key)
{
    if (key == sort_key_)
        return;
    auto buffer = owner();
    // The buffer receives the new key while sort_key_ still holds the old one; outside a buffer
    // the key is simply stored.
    if (buffer && in_buffer())
        buffer->change_sequence_key(shared_from_this(), key);
    else
        sort_key_ = key;
    notify_changed(change_sort_key);
}

void Sequence::replace_geometry(const Sequence& other)
{
    Buffer_guard guard(owner());
    // Moved aside, not dropped, because the notification below passes it to the buffer.
    Vertex_store old_store = std::move(store_);
    store_ = other.store_;
    world_width_ = other.world_width_;
    set_flag(flag_2, other.flag2());
    // Sizes are compared first, then index values. The vertex words are not compared, so vertex
    // content is reported even for equal geometry.
    Change_kind kind = change_vertex_content;
    if (old_store.vertex_bytes() != store_.vertex_bytes())
        kind = change_vertex_count | change_index_count | change_vertex_content | change_index_content;
    else if (old_store.index_bytes() != store_.index_bytes())
        kind = change_index_count | change_vertex_content;
    else if (old_store.indices != store_.indices)
        kind = change_vertex_content | change_index_content;
    notify_geometry_changed(kind, &old_store);
}

Region Sequence::region() const
{
    std::lock_guard<std::mutex> lock(placement_mutex_);
    return region_;
}

std::shared_ptr<Graphic_buffer> Sequence::owner() const
{
    std::lock_guard<std::mutex> lock(placement_mutex_);
    // The sequence does not keep its buffer alive; the answer is null without an owner or once the
    // buffer is destroyed.
    return owner_.lock();
}

void Sequence::attach(const std::shared_ptr<Graphic_buffer>& buffer, const Region& region)
{
    // Owner, region and flag change under one lock, so region() cannot return a half-written
    // range. The flag is atomic as well, because other methods read it without this lock.
    std::lock_guard<std::mutex> lock(placement_mutex_);
    owner_ = buffer;
    region_ = region;
    in_buffer_.store(true);
}

void Sequence::detach()
{
    std::lock_guard<std::mutex> lock(placement_mutex_);
    owner_.reset();
    // Emptied with the owner, so that no range of the former buffer is left behind.
    region_ = {};
    in_buffer_.store(false);
}

} // namespace Vexa_runtimecore::Map_renderer
