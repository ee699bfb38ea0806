#pragma once

#include "geometry/base/Point_2D.h"
#include "map_renderer/sequences/Change_kind.h"
#include "map_renderer/sequences/Sort_key.h"
#include "map_renderer/sequences/Vertex_store.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace Vexa_runtimecore::Map_renderer {

class Graphic_buffer;
class Sequence_run_visitor;
class Texture_mosaic;

// A place in a graphic buffer's vertex buffer, in bytes.
struct Region
{
    int offset = -1;
    int size = -1;

    friend bool operator==(const Region& a, const Region& b) { return a.offset == b.offset && a.size == b.size; }
};

// One batch of ready-to-draw triangles in the 32-byte vertex layout, with
// the few properties that decide how it is drawn and its place in the draw
// order. Built open, then handed to a graphic buffer, which closes it for
// appending; properties and in-place rewrites may change later from any
// thread and are reported to the buffer.
class Sequence : public std::enable_shared_from_this<Sequence>
{
public:
    // Flag bits.
    static constexpr std::uint8_t flag_visible = 1;
    static constexpr std::uint8_t flag_selected = 2;
    static constexpr std::uint8_t flag_2 = 4;
    static constexpr std::uint8_t flag_world_wrapping = 8;
    static constexpr std::uint8_t flag_rotates_with_map = 16;
    static constexpr std::uint8_t flag_pixel_aligned = 64;
    static constexpr std::uint8_t flag_7 = 128;

    virtual ~Sequence() = default;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    // The kinds of sequence type() answers.
    static constexpr int point_type = 1;
    static constexpr int line_type = 2;
    static constexpr int area_type = 3;
    static constexpr int text_type = 4;
    static constexpr int placeholder_type = 5;
    virtual int type() const = 0;
    // 0 none, 1 point (and text), 2 line, 3 area.
    virtual int shader_family() const = 0;

    virtual void set_visible(bool visible);
    virtual bool visible() const { return (flags() & flag_visible) != 0; }
    // Selected when the state is 1.
    virtual void set_selection(int state);
    virtual void set_selected(bool selected);
    virtual bool selected() const { return (flags() & flag_selected) != 0; }
    virtual bool draws_halo() const { return selected(); }
    virtual void set_flag2(bool value);
    virtual bool flag2() const { return (flags() & flag_2) != 0; }
    // Flag 2 of lines and areas: their paths are built with joins.
    bool join_flag() const { return flag2(); }
    // Flag 6 of lines and areas, set while they are built: a thin line in a
    // style other than solid, or an area without a visible outline. Point
    // sequences keep their pixel alignment in the same bit.
    void set_no_outline(bool value) { set_flag(flag_pixel_aligned, value); }
    bool no_outline() const { return (flags() & flag_pixel_aligned) != 0; }
    virtual void set_factor(float factor);
    virtual float factor() const { return factor_; }
    // relative_to_map 1: the symbol turns with the map.
    virtual void set_rotation(int relative_to_map, float degrees);
    virtual bool rotates_with_map() const { return (flags() & flag_rotates_with_map) != 0; }
    virtual float rotation() const { return rotation_; }
    virtual bool pixel_aligned() const { return false; }

    // In-place rewrites of every vertex, reported as vertex content changes.
    virtual void set_alpha(std::uint8_t alpha);
    virtual void scale_offsets(float factor, const Geometry::Point_2D& centre);
    virtual void rotate_offsets(float degrees, const Geometry::Point_2D& centre);
    virtual void move_origin(const Geometry::Point_2D& delta);
    virtual void translate_offsets(const Geometry::Point_2D& delta);
    struct Vertex_update
    {
        std::optional<Geometry::Point_2D> move;
        std::optional<float> rotate;
        std::optional<float> scale;
        std::optional<std::uint8_t> alpha;
        Geometry::Point_2D centre;
    };
    virtual void update_vertices(const Vertex_update& update);
    virtual void bake_offsets(double factor);

    // x wrapped into the world width while the sequence wraps.
    virtual Geometry::Point_2D wrap_point(const Geometry::Point_2D& point) const;
    virtual Geometry::Point_2D to_local(const Geometry::Point_2D& point) const;
    virtual void notify_changed(Change_kind kind);
    virtual void notify_geometry_changed(Change_kind kind, const Vertex_store* old_store);
    virtual bool accept(Sequence_run_visitor& visitor);

    // Appends a vertex (map point relative to the origin) and answers its
    // number; the number is appended to the indices when indexed.
    int add_vertex(const Geometry::Point_2D& map, const Geometry::Point_2D& offset, const Geometry::Point_2D& tex,
        std::uint32_t argb);
    void repeat_vertex(int number);
    struct Quad_corner
    {
        Geometry::Point_2D map;
        Geometry::Point_2D offset;
        Geometry::Point_2D tex;
        std::uint32_t argb;
    };
    // Triangles (A, B, C) and (C, B, D). Throws Internal_error_exception
    // once the sequence is in a buffer.
    void add_quad(const Quad_corner& a, const Quad_corner& b, const Quad_corner& c, const Quad_corner& d);
    // Throws Internal_error_exception when the sequence already holds
    // vertices.
    void set_indexed(bool indexed);

    void add_to_buffer(const std::shared_ptr<Graphic_buffer>& buffer);
    void remove_from_buffer();
    void set_sort_key(const Sort_key& key);
    // Takes the other's vertex store, world width and flag 2.
    void replace_geometry(const Sequence& other);

    const std::shared_ptr<Texture_mosaic>& texture_source() const { return texture_source_; }
    int pick_id() const { return pick_id_; }
    Sort_key sort_key() const { return sort_key_; }
    Region region() const;
    const Vertex_store& vertex_store() const { return store_; }
    std::uint8_t flags() const { return flags_.load(std::memory_order_relaxed); }
    std::uint8_t base_alpha() const { return base_alpha_; }
    double world_width() const { return world_width_; }
    bool in_buffer() const { return in_buffer_.load(); }
    std::shared_ptr<Graphic_buffer> owner() const;

protected:
    Sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y, const Sort_key& key,
        std::uint32_t argb, int pick_id, int reserve_vertices, double world_width);

    void set_flag(std::uint8_t bit, bool on);
    Vertex_store& store() { return store_; }
    // The rewrites without their notification; the last two answer whether
    // they applied (point families only, positive factors).
    void rewrite_alpha(std::uint8_t alpha);
    bool rewrite_scale(float factor, const Geometry::Point_2D& centre);
    bool rewrite_rotation(float degrees, const Geometry::Point_2D& centre);

private:
    friend class Graphic_buffer;
    friend class Immediate_graphic_buffer;

    // Called by the buffer only.
    void attach(const std::shared_ptr<Graphic_buffer>& buffer, const Region& region);
    void detach();
    void store_sort_key(const Sort_key& key) { sort_key_ = key; }

    std::shared_ptr<Texture_mosaic> texture_source_;
    std::atomic<std::uint8_t> flags_ { flag_visible | flag_rotates_with_map };
    Sort_key sort_key_;
    std::uint8_t base_alpha_;
    int pick_id_;
    float rotation_ = 0;
    float factor_ = 1;
    double world_width_;
    Vertex_store store_;
    // Written by the buffer while it places the sequence, read by editing
    // threads: kept under their own lock.
    mutable std::mutex placement_mutex_;
    std::weak_ptr<Graphic_buffer> owner_;
    Region region_;
    std::atomic<bool> in_buffer_ { false };
};

} // namespace Vexa_runtimecore::Map_renderer
