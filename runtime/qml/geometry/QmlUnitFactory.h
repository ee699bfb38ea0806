#pragma once

class QmlUnit;
class QObject;

namespace VexaRuntimeQt {
class Unit;
}

// The QML unit of a public unit, by the unit's kind.
class QmlUnitFactory
{
public:
    QmlUnitFactory() = delete;

    // A new script-owned unit holding its own unit of the same id; null for
    // null, and for a unit of no kind (with a warning).
    static QmlUnit* create(const VexaRuntimeQt::Unit* unit, QObject* parent = nullptr);
};
