#pragma once

namespace VexaRuntimeQt {

// The coordinate grids a map can show.
enum GridType : int {
    GridTypeNoType = 0,
    GridTypeUtm = 1,
    GridTypeMgrs = 2,
    GridTypeUsng = 3,
    GridTypeLatLon = 4,
};

} // namespace VexaRuntimeQt
