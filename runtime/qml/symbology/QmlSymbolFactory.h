#pragma once

#include "symbology/Symbol.h"

#include <QString>

class QObject;
class QmlSymbol;

// The QML object of any public symbol, for the renderers, infos, images,
// graphics and layers that hand symbols to QML.
class QmlSymbolFactory
{
public:
    // A new QML symbol over the symbol's engine symbol (edits through either
    // reach both), with the parent and owned by the script engine; null for
    // the kinds without a QML class (plain marker, line and fill, texture
    // font marker, picture fill, multi-layer, composite, empty).
    static QmlSymbol* create(const VexaRuntimeQt::Symbol& symbol, QObject* parent);

    // 1 marker (1, 7, 8, 9, 10), 2 line (2, 11), 3 fill (3, 12, 13), 6
    // composite, 0 for any other type.
    static int baseType(int symbolType);
    // The key of the type in QmlEnums::SymbolType; null for a value without
    // one.
    static QString symbolTypeKey(int symbolType);
};
