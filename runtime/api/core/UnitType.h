#pragma once

namespace VexaRuntimeQt {

enum UnitType : int {
    UnitTypeLinear = 0,
    UnitTypeAngular = 1,
    UnitTypeArea = 2,
    UnitTypeNoType = 3,
};

} // namespace VexaRuntimeQt
