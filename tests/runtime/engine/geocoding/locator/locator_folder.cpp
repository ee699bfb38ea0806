/*
 * Writes the files of street locators into a scratch folder and gives the geometry helpers to
 * place test points beside their streets. Records from town_records go through
 * write_street_locator_files, which puts three files on one common stem; copy_locator_files then
 * reuses the two binary ones under another name with different property lines. The degree helpers
 * take scale and origin from the same street_locator_options() that the reference data is written
 * with, so computed points agree with the stored shapes.
 */
#include "locator/locator_folder.h"

#include "common/text/utf_text.h"
#include "support/reference_locator_writer.h"
#include "support/street_reference_table.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace geocoding_test {

namespace {

// A grid unit is a ten-thousandth of a degree.
constexpr std::int32_t town_shift = 100000;

// Binary mode keeps line ends and raw bytes as given. A failed open or write only marks the
// stream, so the state after flush is what turns either one into an exception.
void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
}

} // namespace

// The same name gives the same path each time, and whatever is there is deleted first. Tests that
// may run at the same time need different names.
std::string make_locator_folder(const std::string& name)
{
    const char* temporary = std::getenv("TMPDIR");
    const std::filesystem::path folder = std::filesystem::path(temporary ? temporary : "/tmp") / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

void write_text_file(const std::string& path, const std::string& text)
{
    write_bytes(path, text);
}

std::vector<Street_record> town_records(std::uint32_t count, std::uint32_t seed, std::uint32_t town)
{
    static const std::vector<std::u16string> stems
        = { u"Ashford", u"Brookhaven", u"Cedarville", u"Dunmore", u"Elmstead", u"Foxbury", u"Glenrock", u"Hollowell" };
    auto records = Street_data_generator(seed).generate(count);
    if (town == 0)
        return records;
    std::vector<std::u16string> seen;
    for (Street_record& record : records) {
        // Looks up the generated city name before it is overwritten below, so records that shared
        // a city still share one after the renaming. k is the city's rank by first appearance.
        auto known = std::find(seen.begin(), seen.end(), record.city);
        if (known == seen.end())
            known = seen.insert(seen.end(), record.city);
        const std::size_t k = static_cast<std::size_t>(known - seen.begin());
        // For town 1, city 0 takes stem 3, "Dunmore". City 8 wraps round to the same stem, and its
        // round of 1 appends a "B", giving "DunmoreB", so cities within a town stay distinct.
        std::u16string city = stems[(town * 3 + k) % stems.size()];
        for (std::size_t round = k / stems.size(); round > 0; round /= 10)
            city.insert(city.size(), 1, static_cast<char16_t>(u'A' + round % 10));
        record.city = city;
        // Every point moves by the same amount, 100000 units or 10 degrees per town, so the shapes
        // of the streets are unchanged.
        for (Grid_point& point : record.line)
            point.x += static_cast<std::int32_t>(town) * town_shift;
    }
    return records;
}

std::string write_street_locator_files(const std::string& folder, const std::string& name,
    const std::vector<Street_record>& records, const std::string& property_lines,
    const Configuration_description::Configuration& configuration)
{
    const std::string stem = folder + "/" + name;
    const auto configuration_bytes = Locator_configuration_writer::write(configuration);
    write_bytes(stem + ".locb", std::string(configuration_bytes.begin(), configuration_bytes.end()));
    write_bytes(stem + ".lox", write_reference_locator(street_reference_table(records), street_locator_options()));
    write_bytes(stem + ".loc", property_lines);
    return stem + ".loc";
}

// `name` must contain no dot: replace_extension would cut it at the last one, while the ".loc"
// path is built by appending.
std::string copy_locator_files(
    const std::string& locator, const std::string& folder, const std::string& name, const std::string& lines)
{
    const std::filesystem::path from(locator);
    const std::filesystem::path to = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(folder);
    // replace_extension changes the path it is called on, hence the temporary copies of `from` and
    // `to`.
    for (const char* extension : { ".locb", ".lox" })
        std::filesystem::copy_file(std::filesystem::path(from).replace_extension(extension),
            std::filesystem::path(to).replace_extension(extension), std::filesystem::copy_options::overwrite_existing);
    write_bytes(to.string() + ".loc", lines);
    return to.string() + ".loc";
}

double grid_longitude(const Grid_point& point)
{
    const auto options = street_locator_options();
    return point.x * options.shapes.xy_scale + options.shapes.x_origin;
}

double grid_latitude(const Grid_point& point)
{
    const auto options = street_locator_options();
    return point.y * options.shapes.xy_scale + options.shapes.y_origin;
}

std::pair<double, double> beside_first_leg(const Street_record& record, double meters)
{
    constexpr double meters_per_degree = 111320.0;
    const Grid_point& a = record.line.at(0);
    const Grid_point& b = record.line.at(1);
    const double side = meters / meters_per_degree;
    return { (grid_longitude(a) + grid_longitude(b)) / 2 + (a.y == b.y ? 0 : side),
        (grid_latitude(a) + grid_latitude(b)) / 2 + (a.y == b.y ? side : 0) };
}

bool near_record(const Street_record& record, double x, double y, double margin)
{
    // The bounds start inverted so that the first point sets all four. A record without points
    // keeps them and is near nothing.
    double x_min = 1e300, y_min = 1e300, x_max = -1e300, y_max = -1e300;
    for (const Grid_point& point : record.line) {
        x_min = std::min(x_min, grid_longitude(point));
        x_max = std::max(x_max, grid_longitude(point));
        y_min = std::min(y_min, grid_latitude(point));
        y_max = std::max(y_max, grid_latitude(point));
    }
    return x >= x_min - margin && x <= x_max + margin && y >= y_min - margin && y <= y_max + margin;
}

std::string utf8(const std::u16string& text)
{
    std::string out;
    Vexa_runtimecore::Common::wide_to_utf8(text, out);
    return out;
}

} // namespace geocoding_test
