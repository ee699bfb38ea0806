#pragma once

#include "features/EditInfo.h"

#include <QString>

namespace VexaRuntimeQt {

// The data of an EditInfo.
struct Edit_info_impl
{
    ActionType action = ActionTypeCreation;
    QString user;
    qint64 date = 0;
};

} // namespace VexaRuntimeQt
