#pragma once

#include <QString>

// The paths of the services' operations, as the stand-in must see them.
namespace ServicePaths {
inline const QString solvePath = QStringLiteral("/terrix/rest/services/World/Route/NAServer/Route_World/solve");
inline const QString findPath = QStringLiteral("/terrix/rest/services/World/GeocodeServer/findAddressCandidates");
inline const QString reversePath = QStringLiteral("/terrix/rest/services/World/GeocodeServer/reverseGeocode");
} // namespace ServicePaths
