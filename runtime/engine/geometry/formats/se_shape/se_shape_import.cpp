#include "geometry/formats/se_shape/se_shape_import.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/se_shape/Se_shape_part_walker.h"
#include "geometry/formats/se_shape/Shape_storage_parameters.h"
#include "geometry/formats/se_shape/packed_integer.h"
#include "geometry/formats/se_shape/recover_se_shape_rings.h"
#include "geometry/formats/se_shape/se_shape_layout.h"
#include "geometry/formats/se_shape/storage_grid.h"
#include "geometry/formats/shape/shape_import.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Description_reference.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

using namespace Se_shape_layout;

namespace {

std::int32_t read_int32_le(const std::uint8_t* bytes)
{
    return std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24);
}

// A value is its attribute's default when it is the default bit for bit (so
// -0 is kept where the default is 0), or both are NaN.
bool is_default(double value, double fallback)
{
    if (std::isnan(fallback))
        return std::isnan(value);
    return std::memcmp(&value, &fallback, sizeof value) == 0;
}

// A Z or M section that starts with the byte "B" holds no value: the byte
// is taken.
bool take_absent_marker(Packed_integer_stream& in)
{
    if (in.bytes_left() < 1)
        throw_corrupted_se_shape();
    if (in.data[in.offset] != absent_section)
        return false;
    ++in.offset;
    return true;
}

std::shared_ptr<Geometry> read_se_shape_point(
    const Shape_storage_parameters& grid, const Byte_buffer& buffer, const Se_shape_type& type)
{
    const std::int32_t count = read_int32_le(buffer.data + count_offset);
    if (count < 0 || count > 1)
        throw_corrupted_se_shape();
    if (count == 0)
        return std::make_shared<Point>();
    Packed_integer_stream in { buffer.data, buffer.size, header_size + block_size };
    const std::int64_t stored_x = in.next();
    const std::int64_t stored_y = in.next();
    if (stored_x == nan_integer && stored_y == nan_integer)
        return std::make_shared<Point>();
    const double x = from_stored_integer(stored_x, grid.falsex, grid.xyunits);
    if (std::isnan(x))
        return std::make_shared<Point>();
    auto point = std::make_shared<Point>(x, from_stored_integer(stored_y, grid.falsey, grid.xyunits));
    if (type.z) {
        point->add_attribute(Semantics::z);
        if (!take_absent_marker(in))
            point->set_z(from_stored_integer(in.next(), grid.falsez, grid.zunits));
    }
    if (type.m) {
        point->add_attribute(Semantics::m);
        if (!take_absent_marker(in))
            point->set_m(from_stored_integer(in.next(), grid.falsem, grid.munits));
    }
    return point;
}

// The grid of one Z or M section, and how its separator slots read.
struct Attribute_section
{
    int semantics;
    double false_origin;
    double units;

    // A separator slot's integer: -1 in both sections; in the Z section also
    // the stored z of -100000 that the writer puts there.
    bool is_separator(std::int64_t stored) const
    {
        if (stored == nan_integer)
            return true;
        if (semantics != Semantics::z)
            return false;
        std::int64_t written;
        return (to_stored_integer(z_separator_value, false_origin, units, written) && stored == written)
            || from_stored_integer(stored, false_origin, units) == z_separator_value;
    }
};

// A multipoint, polyline or polygon record: a first pass over the slots
// as the part list lays them out, and a second after recover_se_shape_rings
// when a ring did not close where the first pass expected.
class Multi_vertex_reader
{
public:
    Multi_vertex_reader(const Shape_storage_parameters& grid, const Byte_buffer& buffer, const Se_shape_type& type)
        : grid_(grid)
        , type_(type)
        , stored_count_(read_int32_le(buffer.data + count_offset))
        , entity_(buffer.data[entity_offset])
        , area_((entity_ & entity_kind_mask) == entity_area)
        , record_(buffer.data)
        , in_ { buffer.data, buffer.size, header_size }
        , description_(get_vertex_description(
              1 << Semantics::position | (type.z ? 1 << Semantics::z : 0) | (type.m ? 1 << Semantics::m : 0)))
    { }

    std::shared_ptr<Geometry> read()
    {
        if (stored_count_ < 0)
            throw_corrupted_se_shape();
        read_envelope();
        read_part_list();
        const std::int64_t parts = std::int64_t(starts_.size());
        set_layout(stored_count_ - parts + 1 - (area_ ? parts : 0));
        if (in_.bytes_left() < block_size)
            throw_corrupted_se_shape();
        const int content = in_.data[in_.offset + block_flags_offset];
        in_.offset += block_size;
        // Every slot takes two bytes at least: nothing is made for a count
        // the record cannot hold.
        if (stored_count_ > in_.bytes_left() / 2)
            throw_corrupted_se_shape();
        const std::int64_t xy_offset = in_.offset;
        if (!read_xy(true)) {
            // Rings that did not close where the part list put them: the
            // stream tells where they close.
            in_.offset = xy_offset;
            std::int64_t vertices = vertex_count_;
            recover_se_shape_rings(in_, stored_count_, starts_, vertices);
            set_layout(vertices);
            read_xy(false);
        }
        const Envelope_1D z
            = type_.z ? read_attribute({ Semantics::z, grid_.falsez, grid_.zunits }, z_) : Envelope_1D();
        const Envelope_1D m
            = type_.m ? read_attribute({ Semantics::m, grid_.falsem, grid_.munits }, m_) : Envelope_1D();
        if ((content & has_curves) != 0)
            return read_curve_section();
        return make_geometry(z, m);
    }

private:
    double x(std::int64_t stored) const { return from_stored_integer(stored, grid_.falsex, grid_.xyunits); }
    double y(std::int64_t stored) const { return from_stored_integer(stored, grid_.falsey, grid_.xyunits); }

    void read_envelope()
    {
        if (stored_count_ < envelope_from_count)
            return;
        const std::int64_t xmin = in_.next();
        const std::int64_t ymin = in_.next();
        const std::int64_t xmax = in_.next();
        const std::int64_t ymax = in_.next();
        stored_envelope_.set_coords(x(xmin), y(ymin), x(xmax), y(ymax));
    }

    // Part starts from the differences of the part list: each is a part's
    // vertex count plus its separator slot, plus its closing slot for a ring.
    void read_part_list()
    {
        starts_.assign(1, 0);
        if ((entity_ & entity_multi_part) == 0 || entity_ == entity_multi_point)
            return;
        const std::int64_t more = in_.next();
        // One byte per entry at least.
        if (more < 0 || more > in_.bytes_left())
            throw_corrupted_se_shape();
        starts_.reserve(std::size_t(more) + 1);
        const std::int64_t extra_slots = area_ ? 2 : 1;
        for (std::int64_t i = 0; i < more; ++i)
            starts_.push_back(add_packed_delta(starts_.back(), add_packed_delta(in_.next(), -extra_slots)));
    }

    // Starts must stay within the vertices and may not run backwards.
    void set_layout(std::int64_t vertex_count)
    {
        if (vertex_count < 0 || vertex_count > stored_count_)
            throw_corrupted_se_shape();
        std::int64_t previous = 0;
        for (const std::int64_t start : starts_) {
            if (start < previous || start > vertex_count)
                throw_corrupted_se_shape();
            previous = start;
        }
        vertex_count_ = int(vertex_count);
        walker_starts_.assign(starts_.begin(), starts_.end());
    }

    // The xy slots into a new position stream. With check_rings, false as
    // soon as a ring of an area does not close on its first point where the
    // part list says it ends.
    bool read_xy(bool check_rings)
    {
        const bool check = check_rings && area_;
        position_ = std::make_shared<Attribute_stream_of_dbl>(2 * vertex_count_, nan);
        envelope_ = stored_envelope_;
        const bool grow = vertex_count_ <= 10;
        Se_shape_part_walker walker(vertex_count_, walker_starts_, area_);
        std::int64_t sx = 0;
        std::int64_t sy = 0;
        std::int64_t first_x = 0;
        std::int64_t first_y = 0;
        bool in_ring = false;
        while (walker.next()) {
            const std::int64_t previous_x = sx;
            const std::int64_t previous_y = sy;
            sx = add_packed_delta(sx, in_.next());
            sy = add_packed_delta(sy, in_.next());
            if (walker.state() == Se_shape_part_walker::separator) {
                if (sx == separator_x && sy == separator_y) {
                    if (check && in_ring && (previous_x != first_x || previous_y != first_y))
                        return false;
                    continue;
                }
                // A point where the part list put a separator opens the next
                // part.
                if (!next_part_slot(walker))
                    break;
            }
            if (walker.state() == Se_shape_part_walker::ring_first) {
                first_x = sx;
                first_y = sy;
                in_ring = true;
                continue;
            }
            const int target = walker.target();
            if (sx == nan_integer) {
                // (-1, 0) is a separator where a ring needed a vertex.
                if (sy == separator_y && check)
                    return false;
                continue;
            }
            const double vx = x(sx);
            const double vy = y(sy);
            position_->write(2 * target, vx);
            position_->write(2 * target + 1, vy);
            if (grow)
                envelope_.merge(Point_2D(vx, vy));
        }
        return !(check && in_ring && (sx != first_x || sy != first_y));
    }

    // Curves are stored whole as a shape buffer of the same geometry type
    // after the streams, and that geometry is the record's.
    std::shared_ptr<Geometry> read_curve_section()
    {
        const std::int64_t size = in_.next();
        if (size < 0)
            throw_out_of_range("size out of range");
        if (size > in_.bytes_left())
            throw_corrupted_se_shape();
        Byte_buffer shape(std::int32_t(size), record_ + in_.offset);
        return read_shape(0, type_.geometry_type, shape);
    }

    // Past the separator slots to the next part's first slot; false when
    // none is left.
    static bool next_part_slot(Se_shape_part_walker& walker)
    {
        do {
            if (!walker.next())
                return false;
        } while (walker.state() == Se_shape_part_walker::separator);
        return true;
    }

    // The slots of a Z or M section, from its own running integer, into
    // stream (left null when every value is the default). Returns the
    // section's interval.
    Envelope_1D read_attribute(const Attribute_section& section, std::shared_ptr<Attribute_stream_of_dbl>& stream)
    {
        Envelope_1D interval;
        if (vertex_count_ == 0 || take_absent_marker(in_))
            return interval;
        const double fallback = Vertex_description::get_default_value(section.semantics);
        auto values = std::make_shared<Attribute_stream_of_dbl>(vertex_count_, fallback);
        bool all_default = true;
        Se_shape_part_walker walker(vertex_count_, walker_starts_, area_);
        std::int64_t stored = 0;
        while (walker.next()) {
            stored = add_packed_delta(stored, in_.next());
            if (walker.state() == Se_shape_part_walker::separator) {
                if (section.is_separator(stored))
                    continue;
                if (!next_part_slot(walker))
                    break;
            }
            // A ring's first slot repeats its first vertex, which the ring's
            // last slot gives again.
            if (walker.state() == Se_shape_part_walker::ring_first)
                continue;
            const double value
                = stored == nan_integer ? nan : from_stored_integer(stored, section.false_origin, section.units);
            values->write(walker.target(), value);
            all_default = all_default && is_default(value, fallback);
            if (!std::isnan(value))
                interval.merge(value);
        }
        if (!all_default)
            stream = std::move(values);
        return interval;
    }

    std::shared_ptr<Geometry> make_geometry(const Envelope_1D& z, const Envelope_1D& m)
    {
        std::shared_ptr<Geometry> geometry;
        if (type_.geometry_type == Geometry_type::Multi_point)
            geometry = std::make_shared<Multi_point>(description_.get());
        else if (type_.geometry_type == Geometry_type::Polyline)
            geometry = std::make_shared<Polyline>(description_.get());
        else
            geometry = std::make_shared<Polygon>(description_.get());
        if (vertex_count_ == 0)
            return geometry;
        Multi_vertex_geometry_impl& impl = *geometry->get_impl();
        impl.set_attribute_stream(Semantics::position, position_);
        if (z_)
            impl.set_attribute_stream(Semantics::z, z_);
        if (m_)
            impl.set_attribute_stream(Semantics::m, m_);
        if (type_.geometry_type == Geometry_type::Multi_point) {
            impl.set_point_count(vertex_count_);
            impl.notify_modified(Multi_vertex_geometry_impl::everything);
        } else {
            install_paths(static_cast<Multi_path_impl&>(impl));
        }
        Envelope envelope(description_.get());
        envelope.set_envelope_2D(envelope_);
        if (type_.z)
            envelope.set_interval(Semantics::z, 0, z);
        if (type_.m)
            envelope.set_interval(Semantics::m, 0, m);
        impl.set_cached_envelope(envelope);
        return geometry;
    }

    // Parts without vertices are left out; every ring is closed.
    void install_paths(Multi_path_impl& multipath) const
    {
        std::vector<std::int32_t> starts;
        starts.reserve(walker_starts_.size() + 1);
        for (std::size_t p = 0; p < walker_starts_.size(); ++p) {
            const std::int32_t end
                = p + 1 < walker_starts_.size() ? walker_starts_[p + 1] : std::int32_t(vertex_count_);
            if (walker_starts_[p] < end)
                starts.push_back(walker_starts_[p]);
        }
        const int paths = int(starts.size());
        starts.push_back(vertex_count_);
        auto stream = std::make_shared<Attribute_stream_of_int32>(paths + 1);
        auto flags = std::make_shared<Attribute_stream_of_int_8>(
            paths + 1, std::int8_t(area_ ? Multi_path_impl::closed_flag : 0));
        for (int p = 0; p <= paths; ++p)
            stream->write(p, starts[std::size_t(p)]);
        flags->write(paths, 0);
        multipath.set_paths_stream(std::move(stream));
        multipath.set_path_flags_stream(std::move(flags));
        multipath.notify_modified(Multi_vertex_geometry_impl::everything_and_layout);
    }

    const Shape_storage_parameters& grid_;
    Se_shape_type type_;
    std::int32_t stored_count_;
    std::uint8_t entity_;
    bool area_;
    std::uint8_t* record_;
    Packed_integer_stream in_;
    Description_reference description_;
    Envelope_2D stored_envelope_;
    Envelope_2D envelope_;
    std::vector<std::int64_t> starts_;
    std::vector<std::int32_t> walker_starts_;
    int vertex_count_ = 0;
    std::shared_ptr<Attribute_stream_of_dbl> position_;
    std::shared_ptr<Attribute_stream_of_dbl> z_;
    std::shared_ptr<Attribute_stream_of_dbl> m_;
};

std::shared_ptr<Geometry> read_se_shape_multi_vertex(
    const Shape_storage_parameters& grid, const Byte_buffer& buffer, const Se_shape_type& type)
{
    return Multi_vertex_reader(grid, buffer, type).read();
}

} // namespace

std::shared_ptr<Geometry> read_se_shape(const Shape_storage_parameters& parameters, const Byte_buffer& buffer)
{
    if (buffer.size < 1 || buffer.data[0] != magic || buffer.size < header_size)
        throw_corrupted_se_shape();
    const Se_shape_type type = se_shape_type_info(buffer.data[type_offset]);
    if (type.geometry_type == 0)
        return nullptr;
    if (type.geometry_type == Geometry_type::Point)
        return read_se_shape_point(parameters, buffer, type);
    return read_se_shape_multi_vertex(parameters, buffer, type);
}

} // namespace Vexa_runtimecore::Geometry
