#pragma once

#include "geodatabase/shapefile/Dbf_field_descriptor.h"
#include "geodatabase/values/Value_type.h"

namespace Vexa_runtimecore::Geodatabase {

// The field type a dBASE field is read as: C text; D date; F float32 up to
// 13 characters, float64 from 14; N with decimals float64 for lengths 9 to
// 128, float32 otherwise; N without decimals float64 from 10 characters,
// int32 from 5 to 9, int16 up to 4; L int16. Any other letter is none (not
// supported).
Value_type dbf_value_type(const Dbf_field_descriptor& field);

} // namespace Vexa_runtimecore::Geodatabase
