#pragma once

#include "symbology/Symbol.h"

#include <QString>
#include <QVariantList>

namespace VexaRuntimeQt {

// One unique value entry as the public side keeps it: a value per attribute
// name of the renderer, in order, and the entry's symbol and texts.
struct Unique_value_info_impl
{
    QVariantList values;
    Symbol symbol;
    QString description;
    QString label;
};

} // namespace VexaRuntimeQt
