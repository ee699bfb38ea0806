#pragma once

// A landmark point feature class made in a mobile geodatabase, and places
// given by GeographicLib's direct problem, for the landmark tests.

#include "network_analyst/network/network_fixture.h"

#include "geometry/model/Point.h"

#include <GeographicLib/Geodesic.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace landmark_table {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;

// The shared geodetic solver agrees with GeographicLib to some 2e-9 m (and
// degrees) over these tens of metres.
constexpr double oracle_tolerance = 1e-8;

inline const GeographicLib::Geodesic& oracle()
{
    return GeographicLib::Geodesic::WGS84();
}

// lon, lat of a place distance metres from (lon, lat) along azimuth degrees.
inline std::pair<double, double> place(double lon, double lat, double azimuth, double distance)
{
    double lat2 = 0.0;
    double lon2 = 0.0;
    oracle().Direct(lat, lon, azimuth, distance, lat2, lon2);
    return { lon2, lat2 };
}

struct Landmark
{
    std::string name;
    std::pair<double, double> at;
    std::optional<std::int32_t> level;
};

// A "Landmarks" point feature class with names and levels.
struct Landmarks
{
    Landmarks(const std::string& folder, const std::vector<Landmark>& landmarks)
    {
        database = Gdb::Database::create(
            network_fixture::scratch_folder(folder) + "/landmarks.geodatabase", Gdb::Create_mode::overwrite_existing);
        table = network_fixture::make_table(
            database, "Landmarks", { { "Name", Gdb::Value_type::string }, { "Level", Gdb::Value_type::int32 } }, 513);
        for (const Landmark& landmark : landmarks) {
            Gdb::Row_values row {
                { "Shape", Gdb::Row_value(std::make_shared<Geo::Point>(landmark.at.first, landmark.at.second)) },
                { "Name", Gdb::Row_value(landmark.name) }
            };
            if (landmark.level)
                row.emplace("Level", Gdb::Row_value(*landmark.level));
            table->insert_row(row);
        }
    }

    std::shared_ptr<Gdb::Database> database;
    std::shared_ptr<Gdb::Table> table;
};

} // namespace landmark_table
