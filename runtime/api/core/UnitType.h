#pragma once

namespace VexaRuntimeQt {

enum UnitType {
    UnitTypeLinear = 0,
    UnitTypeAngular = 1,
    UnitTypeArea = 2,
    UnitTypeNoType = 3,
};

} // namespace VexaRuntimeQt
