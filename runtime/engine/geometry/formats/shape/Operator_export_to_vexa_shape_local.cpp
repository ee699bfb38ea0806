/*
 * Both execute forms go through write_shape, which returns the record's size and, given a buffer,
 * also fills it. The allocating form calls it twice, to measure and then to write; the other calls
 * it once on the caller's buffer, inside a scope that sets and restores the byte-order flag.
 */
#include "geometry/formats/shape/Operator_export_to_vexa_shape_local.h"

#include "geometry/formats/shape/shape_export.h"
#include "geometry/formats/shape/shape_flags.h"
#include "geometry/operators/Byte_buffer.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// The buffer is written little-endian unless the caller keeps its own
// order; its flag is given back however the write ends.
class Byte_order_scope
{
public:
    Byte_order_scope(Byte_buffer* buffer, int export_flags)
        : buffer_(buffer)
        , saved_(buffer && buffer->little_endian)
    {
        if (buffer && (export_flags & shape_export_keep_byte_order) == 0)
            buffer->little_endian = true;
    }
    ~Byte_order_scope()
    {
        if (buffer_)
            buffer_->little_endian = saved_;
    }
    // A copy would restore the flag a second time, perhaps over a later change.
    Byte_order_scope(const Byte_order_scope&) = delete;
    Byte_order_scope& operator=(const Byte_order_scope&) = delete;

private:
    Byte_buffer* buffer_;
    bool saved_;
};

} // namespace

Operator_export_to_vexa_shape_local::Operator_export_to_vexa_shape_local(Operator_factory* factory)
    : Operator_export_to_vexa_shape(factory)
{ }

Operator_type Operator_export_to_vexa_shape_local::get_type() const
{
    return Operator_type::Export_to_vexa_shape;
}

std::shared_ptr<Byte_buffer> Operator_export_to_vexa_shape_local::execute(
    int export_flags, const std::shared_ptr<Geometry>& geometry, Progress_tracker*) const
{
    // Both passes must get the same flags and geometry, or the size measured here may not match
    // the record written next.
    auto buffer = std::make_shared<Byte_buffer>(write_shape(export_flags, geometry.get(), nullptr));
    write_shape(export_flags, geometry.get(), buffer.get());
    return buffer;
}

int Operator_export_to_vexa_shape_local::execute(
    int export_flags, const std::shared_ptr<Geometry>& geometry, Byte_buffer* shape_buffer, Progress_tracker*) const
{
    // Named so that it lives until write_shape has returned or thrown; an unnamed temporary would
    // restore the flag before the write.
    Byte_order_scope scope(shape_buffer, export_flags);
    return write_shape(export_flags, geometry.get(), shape_buffer);
}

} // namespace Vexa_runtimecore::Geometry
