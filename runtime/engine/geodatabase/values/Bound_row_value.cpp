#include "geodatabase/values/Bound_row_value.h"

#include "geodatabase/values/Row_value.h"

namespace Vexa_runtimecore::Geodatabase {

Row_value Bound_row_value::to_value() const
{
    return command_->read_value(column_);
}

} // namespace Vexa_runtimecore::Geodatabase
