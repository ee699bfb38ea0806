#include "geodatabase/values/Bound_row_value.h"

#include "geodatabase/values/Row_value.h"

namespace Vexa_runtimecore::Geodatabase {

Row_value Bound_row_value::to_value() const
{
    Row_value value;
    read_into(value);
    return value;
}

} // namespace Vexa_runtimecore::Geodatabase
