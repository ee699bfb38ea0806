#pragma once

#include <QString>
#include <QVariantMap>

// Compact JSON text of a geometry map as scripts hand it over: objects,
// lists, numbers, texts, booleans and null. Numbers are written with 17
// significant digits, so each reads back as the same double; a number
// JSON cannot hold (NaN, infinity) is written as null, as Qt's writer does.
// Geometry maps hold one number per coordinate: Qt's document writer spends
// most of a large polygon's assignment building its own copy first.
class QmlGeometryJsonText
{
public:
    QmlGeometryJsonText() = delete;

    static QString fromMap(const QVariantMap& map);
};
