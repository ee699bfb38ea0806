#pragma once

#include "symbology/Symbol.h"

#include <QVariantMap>

// Symbols written as maps, for the types that read and write graphics and
// symbols as JSON.

// The map, or its "symbol" member, with the colours of the symbol and of
// its outline in the JSON form [red, green, blue, alpha]: a list gives its
// first four items (missing ones 0, 0, 0 and alpha 255), anything else is
// read as a colour name ("#ff0000", "red"). Everything else is unchanged.
QVariantMap normalizeSymbolColors(const QVariantMap& map);

// The symbol's JSON as a map; empty for a symbol without JSON.
QVariantMap symbolJsonMap(const VexaRuntimeQt::Symbol& symbol);
