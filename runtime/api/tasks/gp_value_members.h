#pragma once

#include <QString>
#include <QVariant>

namespace VexaRuntimeQt {

// The first member of the JSON object text, in ascending key order, whose
// value converts to the meta type (an object converts to none); invalid when
// none does.
QVariant first_member_of_type(const QString& json, int type_id);

} // namespace VexaRuntimeQt
