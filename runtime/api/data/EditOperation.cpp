/*
 * Gives the fixed name of an edit operation code; a code outside the enumeration, such as 7, reads
 * like 0.
 */
#include "data/EditOperation.h"

namespace VexaRuntimeQt {

QString editOperationToString(int operation)
{
    switch (operation) {
    case EditOperationAdd:
        return QStringLiteral("Add");
    case EditOperationUpdate:
        return QStringLiteral("Update");
    case EditOperationDelete:
        return QStringLiteral("Delete");
    default:
        return QStringLiteral("NoType");
    }
}

} // namespace VexaRuntimeQt
