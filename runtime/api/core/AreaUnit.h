#pragma once

#include "core/Unit.h"

namespace VexaRuntimeQt {

// An area unit of a well-known id. The engine decides the kind of the id;
// the constructor does not check it. Throws Exception with the engine's text
// for an id the engine does not know.
class AreaUnit : public Unit
{
    Q_OBJECT

public:
    explicit AreaUnit(int wkid, QObject* parent = nullptr);
    ~AreaUnit() override;

    Unit* clone(QObject* parent = nullptr) const override;

    double convertToSquareMeters(double unitValue) const;
    double convertFromSquareMeters(double squareMeters) const;
};

} // namespace VexaRuntimeQt
