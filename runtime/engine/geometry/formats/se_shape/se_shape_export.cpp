#include "geometry/formats/se_shape/se_shape_export.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/se_shape/Se_shape_part_walker.h"
#include "geometry/formats/se_shape/Shape_storage_parameters.h"
#include "geometry/formats/se_shape/packed_integer.h"
#include "geometry/formats/se_shape/se_shape_layout.h"
#include "geometry/formats/se_shape/storage_grid.h"
#include "geometry/formats/shape/shape_export.h"
#include "geometry/model/Description_reference.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

using namespace Se_shape_layout;

namespace {

[[noreturn]] void too_big()
{
    throw_invalid_argument("c_geometry_too_big");
}

std::int64_t stored(double value, double false_origin, double units)
{
    std::int64_t result;
    if (!to_stored_integer(value, false_origin, units, result))
        too_big();
    return result;
}

double snapped(double value, double false_origin, double units)
{
    return from_stored_integer(stored(value, false_origin, units), false_origin, units);
}

Envelope_1D snapped(const Envelope_1D& interval, double false_origin, double units)
{
    if (interval.is_empty())
        return interval;
    return Envelope_1D(snapped(interval.vmin, false_origin, units), snapped(interval.vmax, false_origin, units));
}

// The record's bytes, grown as they are written: on the stack while they
// fit there (most records are small, and only the record handed back need
// be allocated), then in uninitialised memory from malloc, where growth can
// extend in place. Every byte up to size_ is written.
class Output
{
public:
    explicit Output(std::int64_t estimate) { grow(std::min(estimate, largest_block_data)); }
    // data_ may point into the object itself.
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void byte(std::uint8_t value)
    {
        room(1);
        data_[size_++] = value;
    }

    void int32_le(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            byte(std::uint8_t(value >> (8 * i)));
    }

    void packed(std::int64_t value)
    {
        room(max_packed_integer_size);
        size_ += write_packed_integer(value, data_ + size_);
    }

    // The first value of a Z or M section. Its shortest form of -2 would be
    // the byte "B" that marks a section without values, and the reader
    // would take the section as empty and read every later value in the
    // wrong place; the same value with a zero continuation byte reads back
    // as -2 in any reader of the format.
    void packed_section_start(std::int64_t value)
    {
        if (value != absent_section_value) {
            packed(value);
            return;
        }
        byte(0x80 | absent_section);
        byte(0);
    }

    // The block: its size field left zero for fill_block_size, version 1,
    // the content flags.
    void block(int content)
    {
        block_offset_ = size_;
        for (int i = 0; i < block_size_field; ++i)
            byte(0);
        byte(1);
        byte(std::uint8_t(content));
        byte(0);
        byte(0);
        limit_ = size_ + largest_block_data;
    }

    // The block's size field: the number of bytes after the block, packed
    // into its first four bytes.
    void fill_block_size()
    {
        const std::int64_t after = size_ - (block_offset_ + block_size);
        if (after > largest_block_data)
            too_big();
        write_packed_integer(after, data_ + block_offset_);
    }

    // Room for count bytes that the caller writes; returns where they go.
    std::uint8_t* bytes(std::int64_t count)
    {
        room(count);
        std::uint8_t* at = data_ + size_;
        size_ += count;
        return at;
    }

    std::shared_ptr<Byte_buffer> take() const
    {
        auto buffer = std::make_shared<Byte_buffer>(std::int32_t(size_));
        std::memcpy(buffer->data, data_, std::size_t(size_));
        return buffer;
    }

private:
    struct Free
    {
        void operator()(std::uint8_t* bytes) const { std::free(bytes); }
    };

    void room(std::int64_t bytes)
    {
        if (size_ + bytes <= capacity_)
            return;
        // Past what the block's size field can count the record is refused
        // anyway: no need to hold more.
        if (size_ > limit_)
            too_big();
        grow(std::max(2 * capacity_, size_ + bytes));
    }

    void grow(std::int64_t capacity)
    {
        if (capacity <= local_size && !heap_) {
            capacity_ = std::max(capacity_, capacity);
            return;
        }
        void* grown = std::realloc(heap_.get(), std::size_t(capacity));
        if (!grown)
            throw_bad_allocation();
        if (!heap_)
            std::memcpy(grown, local_, std::size_t(size_));
        heap_.release();
        heap_.reset(static_cast<std::uint8_t*>(grown));
        data_ = heap_.get();
        capacity_ = capacity;
    }

    static constexpr std::int64_t local_size = 2048;
    std::uint8_t local_[local_size];
    std::unique_ptr<std::uint8_t, Free> heap_;
    std::uint8_t* data_ = local_;
    std::int64_t capacity_ = 0;
    std::int64_t size_ = 0;
    std::int64_t block_offset_ = 0;
    std::int64_t limit_ = std::numeric_limits<std::int64_t>::max();
};

// running - previous as a stream difference; one that 64 bits cannot hold
// has no encoding.
std::int64_t difference(std::int64_t running, std::int64_t previous)
{
    std::int64_t result;
    if (__builtin_sub_overflow(running, previous, &result))
        too_big();
    return result;
}

// One Z or M value per vertex: from a stream, or the same value for all.
class Attribute_values
{
public:
    Attribute_values(const Multi_vertex_geometry_impl& impl, int semantics)
        : fixed_(Vertex_description::get_default_value(semantics))
    {
        if (impl.get_point_count() > 0 && impl.has_attribute_stream(semantics))
            stream_ = static_cast<const Attribute_stream_of_dbl*>(impl.get_attribute_stream(semantics).get());
    }
    explicit Attribute_values(double fixed)
        : fixed_(fixed)
    { }

    double at(int vertex) const { return stream_ ? stream_->read(vertex) : fixed_; }

private:
    // The geometry holds the stream for the whole write.
    const Attribute_stream_of_dbl* stream_ = nullptr;
    double fixed_;
};

class Writer
{
public:
    Writer(const Geometry& geometry, std::int32_t value, const Shape_storage_parameters& grid, const double* default_z,
        Envelope* extent)
        : geometry_(geometry)
        , grid_(grid)
        , type_(geometry.get_type())
        , default_z_(default_z != nullptr && !geometry.has_attribute(Semantics::z) ? default_z : nullptr)
        , z_(geometry.has_attribute(Semantics::z) || default_z_ != nullptr)
        , m_(geometry.has_attribute(Semantics::m))
        , value_(value)
        , extent_(extent)
    {
        if (type_ != Geometry_type::Point && type_ != Geometry_type::Multi_point && type_ != Geometry_type::Polyline
            && type_ != Geometry_type::Polygon)
            throw_invalid_argument("Unsupported geometry type");
        area_ = type_ == Geometry_type::Polygon;
        count_parts();
    }

    std::shared_ptr<Byte_buffer> write()
    {
        // Two bytes a slot at least: a count past this cannot fit the block.
        if (stored_count_ > largest_block_data / 2)
            too_big();
        const std::int64_t vertices = vertex_count_;
        Output out(20 + 16 * vertices + (z_ ? 8 * vertices : 0) + (m_ ? 8 * vertices : 0)
            + (geometry_.has_attribute(Semantics::id) ? 4 * vertices : 0)
            + (entity_ != entity_point && vertices > 10 ? 32 : 0));
        out.byte(magic);
        for (int i = 0; i < 3; ++i)
            out.byte(std::uint8_t(std::uint32_t(value_) >> (8 * i)));
        out.int32_le(std::uint32_t(stored_count_));
        out.byte(std::uint8_t(se_shape_type_code(type_, z_, m_)));
        out.byte(entity_);
        const Envelope stored_extent = make_stored_extent();
        if (stored_count_ >= envelope_from_count) {
            Envelope_2D xy;
            stored_extent.query_envelope_2D(xy);
            // Vertices that all lack x or y have no envelope: the bounds are
            // the integer that stands for NaN elsewhere in the record.
            const bool none = xy.is_empty();
            out.packed(none ? nan_integer : stored(xy.xmin, grid_.falsex, grid_.xyunits));
            out.packed(none ? nan_integer : stored(xy.ymin, grid_.falsey, grid_.xyunits));
            out.packed(none ? nan_integer : stored(xy.xmax, grid_.falsex, grid_.xyunits));
            out.packed(none ? nan_integer : stored(xy.ymax, grid_.falsey, grid_.xyunits));
        }
        if ((entity_ & entity_multi_part) != 0 && entity_ != entity_multi_point) {
            out.packed(std::int64_t(starts_.size()) - 1);
            for (std::size_t p = 0; p + 1 < starts_.size(); ++p)
                out.packed(starts_[p + 1] - starts_[p] + (area_ ? 2 : 1));
        }
        out.block((z_ ? has_z : 0) | (m_ ? has_m : 0) | (curves_ ? has_curves : 0));
        write_xy(out);
        if (z_) {
            if (stored_extent.is_empty())
                throw_empty_geometry();
            write_attribute(out, Semantics::z, stored_extent.query_interval(Semantics::z, 0));
        }
        if (m_)
            write_attribute(out, Semantics::m,
                stored_extent.is_empty() ? Envelope_1D() : stored_extent.query_interval(Semantics::m, 0));
        if (curves_) {
            // The whole geometry as a shape buffer, measured, then written
            // in place.
            const int size = write_shape(0, &geometry_, nullptr);
            out.packed(size);
            Byte_buffer shape(size, out.bytes(size));
            write_shape(0, &geometry_, &shape);
        }
        out.fill_block_size();
        return out.take();
    }

private:
    // Parts without vertices are left out: they hold nothing, and a ring
    // without a first vertex has no slot to close on.
    void count_parts()
    {
        if (type_ == Geometry_type::Point) {
            vertex_count_ = geometry_.is_empty() ? 0 : 1;
            starts_.assign(1, 0);
        } else {
            impl_ = geometry_.get_impl();
            vertex_count_ = impl_->get_point_count();
            if (type_ == Geometry_type::Multi_point) {
                starts_.assign(1, 0);
            } else {
                const auto& multipath = static_cast<const Multi_path_impl&>(*impl_);
                curves_ = multipath.get_curve_count() > 0;
                for (int p = 0; p < multipath.get_path_count(); ++p)
                    if (multipath.get_path_size(p) > 0)
                        starts_.push_back(multipath.get_path_start(p));
            }
        }
        const std::int64_t parts = std::int64_t(starts_.size());
        stored_count_ = vertex_count_ + (parts > 0 ? parts - 1 : 0) + (area_ ? parts : 0);
        if (vertex_count_ == 0)
            entity_ = 0;
        else if (type_ == Geometry_type::Point)
            entity_ = entity_point;
        else if (type_ == Geometry_type::Multi_point)
            entity_ = entity_multi_point;
        else
            entity_ = std::uint8_t((area_ ? entity_area : entity_line) | (parts > 1 ? entity_multi_part : 0));
    }

    // The geometry's envelope with the bounds it has once stored: on the
    // grid, Z from the default z in default-z mode.
    Envelope make_stored_extent() const
    {
        Envelope envelope;
        geometry_.query_envelope(envelope);
        Description_reference description(get_vertex_description(
            1 << Semantics::position | (z_ ? 1 << Semantics::z : 0) | (m_ ? 1 << Semantics::m : 0)));
        Envelope result(description.get());
        Envelope_2D xy;
        envelope.query_envelope_2D(xy);
        // Without a vertex of known x and y the extent stays empty, and so
        // do its intervals.
        if (xy.is_empty()) {
            if (extent_ != nullptr)
                result.copy_to(*extent_);
            return result;
        }
        result.set_coords(snapped(xy.xmin, grid_.falsex, grid_.xyunits), snapped(xy.ymin, grid_.falsey, grid_.xyunits),
            snapped(xy.xmax, grid_.falsex, grid_.xyunits), snapped(xy.ymax, grid_.falsey, grid_.xyunits));
        if (z_) {
            const Envelope_1D z = default_z_ != nullptr ? Envelope_1D(*default_z_, *default_z_)
                                                        : envelope.query_interval(Semantics::z, 0);
            result.set_interval(Semantics::z, 0, snapped(z, grid_.falsez, grid_.zunits));
        }
        if (m_)
            result.set_interval(
                Semantics::m, 0, snapped(envelope.query_interval(Semantics::m, 0), grid_.falsem, grid_.munits));
        if (extent_ != nullptr)
            result.copy_to(*extent_);
        return result;
    }

    void write_xy(Output& out) const
    {
        if (type_ == Geometry_type::Point) {
            if (vertex_count_ == 0) {
                out.packed(nan_integer);
                out.packed(nan_integer);
                return;
            }
            const auto& point = static_cast<const Point&>(geometry_);
            const std::int64_t x = stored(point.get_x(), grid_.falsex, grid_.xyunits);
            const std::int64_t y = stored(point.get_y(), grid_.falsey, grid_.xyunits);
            // (-1, -1) is the empty point: a point stored there would read
            // back empty.
            if (x == nan_integer && y == nan_integer)
                too_big();
            out.packed(x);
            out.packed(y);
            return;
        }
        Se_shape_part_walker walker(vertex_count_, starts_, area_);
        std::int64_t previous_x = 0;
        std::int64_t previous_y = 0;
        while (walker.next()) {
            std::int64_t x = separator_x;
            std::int64_t y = separator_y;
            if (walker.state() != Se_shape_part_walker::separator) {
                const Point_2D& xy = impl_->get_xy_unchecked(walker.target());
                if (std::isnan(xy.x) || std::isnan(xy.y)) {
                    x = nan_integer;
                    y = nan_integer;
                } else {
                    x = stored(xy.x, grid_.falsex, grid_.xyunits);
                    y = stored(xy.y, grid_.falsey, grid_.xyunits);
                    // Slots at x = -1 are separators and NaN vertices: a
                    // vertex stored there would read back as one of them,
                    // and could break its ring.
                    if (x == nan_integer)
                        too_big();
                }
            }
            out.packed(difference(x, previous_x));
            out.packed(difference(y, previous_y));
            previous_x = x;
            previous_y = y;
        }
    }

    // The Z or M section: "B" when no vertex has a value; otherwise one
    // difference per slot, a NaN as -1, a separator as the stored z of
    // -100000 (Z) or -1 (M).
    void write_attribute(Output& out, int semantics, const Envelope_1D& stored_interval) const
    {
        if (stored_interval.is_empty()) {
            out.packed(absent_section_value);
            return;
        }
        const bool z = semantics == Semantics::z;
        const double false_origin = z ? grid_.falsez : grid_.falsem;
        const double units = z ? grid_.zunits : grid_.munits;
        const auto integer = [&](double value) {
            if (std::isnan(value))
                return nan_integer;
            const std::int64_t n = stored(value, false_origin, units);
            // -1 stands for NaN in the slots of a multi-vertex geometry: a
            // value stored there would read back as NaN.
            if (n == nan_integer && type_ != Geometry_type::Point)
                too_big();
            return n;
        };
        if (type_ == Geometry_type::Point) {
            const auto& point = static_cast<const Point&>(geometry_);
            out.packed_section_start(integer(default_z_ != nullptr && z ? *default_z_
                    : z                                                 ? point.get_z()
                                                                        : point.get_m()));
            return;
        }
        const Attribute_values values
            = z && default_z_ != nullptr ? Attribute_values(*default_z_) : Attribute_values(*impl_, semantics);
        const std::int64_t separator = z ? stored(z_separator_value, false_origin, units) : nan_integer;
        Se_shape_part_walker walker(vertex_count_, starts_, area_);
        std::int64_t previous = 0;
        bool first = true;
        while (walker.next()) {
            const std::int64_t current
                = walker.state() == Se_shape_part_walker::separator ? separator : integer(values.at(walker.target()));
            const std::int64_t delta = difference(current, previous);
            if (first)
                out.packed_section_start(delta);
            else
                out.packed(delta);
            first = false;
            previous = current;
        }
    }

    const Geometry& geometry_;
    const Shape_storage_parameters& grid_;
    int type_;
    const double* default_z_;
    bool z_;
    bool m_;
    bool area_ = false;
    // Curves: the record ends with the geometry as a shape buffer.
    bool curves_ = false;
    std::int32_t value_;
    Envelope* extent_;
    const Multi_vertex_geometry_impl* impl_ = nullptr;
    int vertex_count_ = 0;
    std::vector<std::int32_t> starts_;
    std::int64_t stored_count_ = 0;
    std::uint8_t entity_ = 0;
};

} // namespace

std::shared_ptr<Byte_buffer> write_se_shape(const Geometry& geometry, std::int32_t value,
    const Shape_storage_parameters& parameters, const double* default_z, Envelope* extent)
{
    return Writer(geometry, value, parameters, default_z, extent).write();
}

} // namespace Vexa_runtimecore::Geometry
