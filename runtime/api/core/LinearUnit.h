#pragma once

#include "core/Unit.h"

namespace VexaRuntimeQt {

// A linear unit of a well-known id. The engine decides the kind of the id;
// the constructor does not check it. Throws Exception with the engine's text
// for an id the engine does not know.
class LinearUnit : public Unit
{
    Q_OBJECT

public:
    explicit LinearUnit(int wkid, QObject* parent = nullptr);
    ~LinearUnit() override;

    Unit* clone(QObject* parent = nullptr) const override;

    double convertToMeters(double unitValue) const;
    double convertFromMeters(double meters) const;
};

} // namespace VexaRuntimeQt
