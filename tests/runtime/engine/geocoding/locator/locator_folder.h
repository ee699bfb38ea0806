#pragma once

// Locator folders written into the test's temporary folder: property files
// (".loc") beside the street locator's configuration (".locb") and generated
// reference data (".lox"), for the locators opened end to end.

#include "support/Locator_configuration_writer.h"
#include "support/Street_data_generator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace geocoding_test {

// An empty folder of that name in the test's temporary folder; its path.
std::string make_locator_folder(const std::string& name);

void write_text_file(const std::string& path, const std::string& text);

// Generated streets of one town: towns other than 0 have their cities
// renamed (no name shared with another town) and lie 10 degrees east per
// town, so that an address and a point belong to one town only.
std::vector<Street_record> town_records(std::uint32_t count, std::uint32_t seed, std::uint32_t town);

// Writes name.loc (the lines given), name.locb (the configuration) and
// name.lox (the records) into the folder; the ".loc" path.
std::string write_street_locator_files(const std::string& folder, const std::string& name,
    const std::vector<Street_record>& records, const std::string& property_lines = {},
    const Configuration_description::Configuration& configuration = street_locator_configuration());

// Copies the ".locb" and ".lox" files beside `locator` into the folder as
// name.locb and name.lox and writes name.loc with the lines given; its path.
std::string copy_locator_files(
    const std::string& locator, const std::string& folder, const std::string& name, const std::string& lines);

// The degrees of a grid point of the generated streets.
double grid_longitude(const Grid_point& point);
double grid_latitude(const Grid_point& point);

// Degrees of the point halfway along the record's first leg, `meters` to
// its side (north of an east-west leg, else east).
std::pair<double, double> beside_first_leg(const Street_record& record, double meters);

// Whether the point lies within `margin` degrees of the record's bounding box.
bool near_record(const Street_record& record, double x, double y, double margin);

std::string utf8(const std::u16string& text);

} // namespace geocoding_test
