#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The kind of edit a geodatabase edit error is about.
enum EditOperation : int { EditOperationNoType = 0, EditOperationAdd = 1, EditOperationUpdate = 2, EditOperationDelete = 3 };

// "Add", "Update", "Delete"; "NoType" for any other value.
QString editOperationToString(int operation);

} // namespace VexaRuntimeQt
