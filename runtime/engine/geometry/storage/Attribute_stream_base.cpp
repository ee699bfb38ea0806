#include "geometry/storage/Attribute_stream_base.h"

#include "geometry/base/Vertex_description.h"
#include "geometry/model/attribute_values.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_float.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int64.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Attribute_stream_base> Attribute_stream_base::create_default_stream(int semantics, int vertex_count)
{
    check_semantics(semantics);
    const int count = vertex_count * Vertex_description::get_component_count(semantics);
    const double value = Vertex_description::get_default_value(semantics);
    switch (Vertex_description::get_persistence(semantics)) {
    case Persistence::float32:
        return std::make_shared<Attribute_stream_of_float>(count, stream_elements::from_double<float>(value));
    case Persistence::float64:
        return std::make_shared<Attribute_stream_of_dbl>(count, value);
    case Persistence::int32:
        return std::make_shared<Attribute_stream_of_int32>(count, stream_elements::from_double<std::int32_t>(value));
    case Persistence::int64:
        return std::make_shared<Attribute_stream_of_int64>(count, stream_elements::from_double<std::int64_t>(value));
    case Persistence::int8:
        return std::make_shared<Attribute_stream_of_int_8>(count, stream_elements::from_double<std::int8_t>(value));
    default:
        throw_invalid_argument();
    }
}

std::shared_ptr<Attribute_stream_base> create_int8_stream()
{
    return std::make_shared<Attribute_stream_of_int_8>();
}

std::shared_ptr<Attribute_stream_base> create_int8_stream(int count)
{
    return std::make_shared<Attribute_stream_of_int_8>(count);
}

std::shared_ptr<Attribute_stream_base> create_int8_stream(int count, signed char value)
{
    return std::make_shared<Attribute_stream_of_int_8>(count, value);
}

std::shared_ptr<Attribute_stream_base> create_int32_stream(int count)
{
    return std::make_shared<Attribute_stream_of_int32>(count);
}

std::shared_ptr<Attribute_stream_base> create_int32_stream(int count, int value)
{
    return std::make_shared<Attribute_stream_of_int32>(count, value);
}

std::shared_ptr<Attribute_stream_base> create_dbl_stream(int count)
{
    return std::make_shared<Attribute_stream_of_dbl>(count);
}

std::shared_ptr<Attribute_stream_base> create_dbl_stream(int count, double value)
{
    return std::make_shared<Attribute_stream_of_dbl>(count, value);
}

} // namespace Vexa_runtimecore::Geometry
