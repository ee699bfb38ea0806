#pragma once

#include <QList>

class QmlAngularUnit;
class QmlAreaUnit;
class QmlLinearUnit;

// The three process-wide lists of units, one unit per code of the kind's
// code enumeration in its order. Built on first request and kept, under one
// holder object that goes when the application does; their units are owned
// by C++, so a script's change of one is seen by every later reader.
class QmlUnitCatalogues
{
public:
    QmlUnitCatalogues() = delete;

    static const QList<QmlAngularUnit*>& angularUnits();
    static const QList<QmlAreaUnit*>& areaUnits();
    static const QList<QmlLinearUnit*>& linearUnits();
};
