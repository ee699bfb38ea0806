#pragma once

// A JSON member read as an integer field: the value as Qt converts it (doubles
// rounded, texts of digits read), and 0 where it does not convert or does not
// fit the field. Qt's own conversion would wrap a value beyond the type's range
// or turn a huge double into an undefined one.

#include <QVariant>

namespace VexaRuntimeQt {

int variant_to_int32(const QVariant& value);
qint64 variant_to_int64(const QVariant& value);

} // namespace VexaRuntimeQt
