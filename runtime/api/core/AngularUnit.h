#pragma once

#include "core/Unit.h"

namespace VexaRuntimeQt {

// An angular unit of a well-known id. The engine decides the kind of the id;
// the constructor does not check it. Throws Exception with the engine's text
// for an id the engine does not know.
class AngularUnit : public Unit
{
    Q_OBJECT

public:
    explicit AngularUnit(int wkid, QObject* parent = nullptr);
    ~AngularUnit() override;

    Unit* clone(QObject* parent = nullptr) const override;

    double convertToRadians(double unitValue) const;
    double convertFromRadians(double radians) const;
};

} // namespace VexaRuntimeQt
