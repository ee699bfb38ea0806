/*
 * Builds a fixed town of street records, writes it as locator files and works out independently
 * where its houses lie. The records follow from arithmetic on their index, without random numbers;
 * houses() picks numbers from them, places_on_street() finds the places an address without a city
 * may mean, and both get their points from place_along(). The grid unit and origins are shared by
 * the record lines, place_along() and the options in write_locator(), and must agree or expected
 * places and stored shapes drift apart. Nothing is kept between calls.
 */
#include "support/generated_town.h"

#include "support/Locator_configuration_writer.h"
#include "support/street_reference_table.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace generated_town {
namespace {

// 3 * 16 * 6 gives 288 records.
constexpr int cities = 3;
constexpr int streets = 16;
constexpr int blocks = 6;
constexpr double block_metres = 100;
constexpr double street_spacing = 120;

struct Street_name
{
    const char16_t* prefix;
    const char16_t* name;
    const char16_t* type;
};

// Most names come twice, differing only in prefix or type, so a name alone is ambiguous. "Sévérac"
// is also a city, and "Umber" begins another city's name.
const Street_name street_names[streets] = {
    { u"", u"Umber", u"Street" },
    { u"", u"Umber", u"Avenue" },
    { u"N", u"Alder", u"Road" },
    { u"S", u"Alder", u"Road" },
    { u"", u"Épinette", u"Lane" },
    { u"", u"Épinette", u"Drive" },
    { u"", u"Sévérac", u"Boulevard" },
    { u"", u"Sévérac", u"Street" },
    { u"", u"Birch", u"Street" },
    { u"", u"Birch", u"Avenue" },
    { u"E", u"Cedar", u"Lane" },
    { u"W", u"Cedar", u"Lane" },
    { u"", u"Dunmore", u"Drive" },
    { u"", u"Dunmore", u"Road" },
    { u"", u"Ōdōri", u"Street" },
    { u"", u"Łąka", u"Avenue" },
};

const char16_t* const city_names[cities] = { u"Tallyton", u"Sévérac", u"Umberfield" };

std::u16string number_text(long value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

std::int32_t grid(double metres)
{
    // Rounded rather than cut, since the division can land just below a whole number.
    return static_cast<std::int32_t>(std::lround(metres / grid_unit));
}

// The letter of a flat ("811C") or 0, and the number before it.
long number_part(const std::u16string& text, char16_t& letter)
{
    // Any unit that is not a digit counts as the letter, and the last one wins.
    long value = 0;
    letter = 0;
    for (const char16_t unit : text) {
        if (unit >= u'0' && unit <= u'9')
            value = value * 10 + (unit - u'0');
        else
            letter = unit;
    }
    return value;
}

// Where a number lies between the ends of its range, 0 at `from` and 1 at `to`. In 101 to 199, 151
// gives 50 / 98; in 199 to 101 it gives -48 / -98, so reversed ranges need no special case. Flat C
// of A to F gives 2 / 5. Numbers beyond the ends fall outside 0 to 1. The ends must differ, and a
// lettered number needs lettered ends.
double fraction_of(const std::u16string& from, const std::u16string& to, const std::u16string& number)
{
    char16_t lf = 0, lt = 0, ln = 0;
    const long f = number_part(from, lf), t = number_part(to, lt), n = number_part(number, ln);
    if (ln != 0)
        return double(ln - lf) / double(lt - lf);
    return double(n - f) / double(t - f);
}

void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // A failed open also ends here, because the stream stays in its failed state.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

} // namespace

const char* const web_mercator_wkt
    = "PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
      "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
      "PROJECTION[\"Mercator_Auxiliary_Sphere\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],"
      "PARAMETER[\"Central_Meridian\",0.0],PARAMETER[\"Standard_Parallel_1\",0.0],"
      "PARAMETER[\"Auxiliary_Sphere_Type\",0.0],UNIT[\"Meter\",1.0],AUTHORITY[\"EPSG\",3857]]";

std::vector<Street_record> records()
{
    std::vector<Street_record> town;
    for (int c = 0; c < cities; ++c) {
        for (int k = 0; k < streets; ++k) {
            for (int b = 0; b < blocks; ++b) {
                // The running index of the record. The remainders below spread the irregular
                // ranges over the town, so changing the counts above or the loop order moves them
                // to other streets.
                const int i = (c * streets + k) * blocks + b;
                Street_record record;
                record.prefix = street_names[k].prefix;
                record.name = street_names[k].name;
                record.type = street_names[k].type;
                record.city = city_names[c];
                record.postal_code = number_text(20000 + c);
                const long base = 100 * (b + 1);
                // Odd numbers on the left, even on the right. Block 2 of the first street (i = 2)
                // has the short range 301 to 321.
                long left_from = base + 1, left_to = i % 19 == 2 ? base + 21 : base + 99;
                long right_from = base, right_to = base + 98;
                if (i % 7 == 3)
                    std::swap(left_from, left_to);
                if (i % 11 == 5)
                    std::swap(right_from, right_to);
                record.left_from = number_text(left_from);
                record.left_to = number_text(left_to);
                record.right_from = number_text(right_from);
                record.right_to = number_text(right_to);
                // Replaces whatever left range was chosen above: i = 4 gives 511A to 511F.
                if (i % 13 == 4) { // one house cut into flats A to F
                    record.left_from = number_text(base + 11) + u"A";
                    record.left_to = number_text(base + 11) + u"F";
                }
                // Comes after the swap and sets both ends, as other functions test only `from` for
                // "0".
                if (i % 17 == 8)
                    record.right_from = record.right_to = u"0";
                // Cities follow each other along x and reuse the same y values. Lines run towards
                // greater x, so the left side is the one with greater y.
                const double x = c * city_spacing + b * block_metres, y = k * street_spacing;
                record.line = { { grid(x), grid(y) }, { grid(x + block_metres), grid(y) } };
                town.push_back(std::move(record));
            }
        }
    }
    return town;
}

// The point at `fraction` of the way along the record, moved sideways by the house offset. Only
// the first and last points of the line count, and they must differ, as their distance is a
// divisor.
Place place_along(const Street_record& record, bool right, double fraction)
{
    const Grid_point& a = record.line.front();
    const Grid_point& b = record.line.back();
    const double ax = x_origin + a.x * grid_unit, ay = y_origin + a.y * grid_unit;
    const double bx = x_origin + b.x * grid_unit, by = y_origin + b.y * grid_unit;
    const double length = std::hypot(bx - ax, by - ay);
    // Left of the direction of travel is the normal (-dy, dx).
    const double side = right ? -street_house_side_offset : street_house_side_offset;
    return { ax + fraction * (bx - ax) - side * (by - ay) / length, ay + fraction * (by - ay) + side * (bx - ax) / length };
}

// Up to three houses per side: both ends of the range and one between them. The record's index is
// kept with each house.
std::vector<House> houses(const std::vector<Street_record>& town)
{
    std::vector<House> all;
    for (std::size_t r = 0; r < town.size(); ++r) {
        const Street_record& record = town[r];
        for (const bool right : { false, true }) {
            const std::u16string& from = right ? record.right_from : record.left_from;
            const std::u16string& to = right ? record.right_to : record.left_to;
            if (from == u"0")
                continue;
            std::vector<std::u16string> numbers { from, to };
            char16_t lf = 0, lt = 0;
            const long f = number_part(from, lf), t = number_part(to, lt);
            // The third flat from the start, C for a range from A.
            if (lf != 0)
                numbers.push_back(number_text(f) + char16_t(lf + 2));
            else
                numbers.push_back(number_text(f + 2 * ((t - f) / 4)));
            for (const std::u16string& number : numbers) {
                const double fraction = fraction_of(from, to, number);
                all.push_back({ r, right, number, fraction, place_along(record, right, fraction) });
            }
        }
    }
    return all;
}

// The city is deliberately not compared, so a number can match once in each city. On the left of
// Umber Street 399 has two places: the first city's range ends at 321, which makes the fraction 98
// / 20 and rules it out.
std::vector<Place> places_on_street(
    const std::vector<Street_record>& town, const Street_record& record, bool right, const std::u16string& number)
{
    std::vector<Place> places;
    char16_t letter = 0;
    const long n = number_part(number, letter);
    for (const Street_record& other : town) {
        if (other.prefix != record.prefix || other.name != record.name || other.type != record.type)
            continue;
        const std::u16string& from = right ? other.right_from : other.left_from;
        const std::u16string& to = right ? other.right_to : other.left_to;
        char16_t lf = 0;
        const long f = number_part(from, lf);
        if (from == u"0")
            continue;
        // A bare number names the middle of the flats of its house too.
        if (letter == 0 && lf != 0) {
            if (f == n)
                places.push_back(place_along(other, right, 0.5));
            continue;
        }
        // Skips a flat against a plain range, a flat of another house, and a bare number of the
        // wrong parity for this side.
        if ((letter != 0) != (lf != 0) || (letter != 0 && f != n) || (letter == 0 && (n - f) % 2 != 0))
            continue;
        const double fraction = fraction_of(from, to, number);
        // Both ends belong to the range; flat G of A to F gives 6 / 5 and is dropped.
        if (fraction >= 0 && fraction <= 1)
            places.push_back(place_along(other, right, fraction));
    }
    return places;
}

// Gives texts such as "101 N Alder Road, Tallyton". Folding changes the street name only; the city
// keeps its accents.
std::u16string address(const Street_record& record, const std::u16string& number, bool with_city, bool folded)
{
    std::u16string name = record.name;
    if (folded) {
        // The two strings are matched by position, so they must stay equally long and in the same
        // order. "Łąka" becomes "Laka".
        static const std::u16string accented = u"ÉéÓóÒòŁłąŌō";
        static const std::u16string plain = u"EeOoOoLlaOo";
        for (char16_t& unit : name) {
            const auto at = accented.find(unit);
            if (at != std::u16string::npos)
                unit = plain[at];
        }
    }
    std::u16string text = number + u" ";
    if (!record.prefix.empty())
        text += record.prefix + u" ";
    text += name + u" " + record.type;
    if (with_city)
        text += u", " + record.city;
    return text;
}

std::string write_locator(const std::string& folder, const std::string& name)
{
    return write_locator(folder, name, records());
}

// The folder must exist, because opening a file does not create it; files of the same name are
// overwritten. The returned path is that of the ".loc" file, which is left empty, while the
// content is in its two neighbours with the same stem.
std::string write_locator(const std::string& folder, const std::string& name, const std::vector<Street_record>& town)
{
    std::vector<std::u16string> types;
    // One entry per record, repeats included.
    for (const Street_record& record : town)
        types.push_back(record.type);
    auto configuration = street_locator_configuration(0, types);
    configuration.mapping->output_fields[0].spatial_reference = web_mercator_wkt;
    const auto configuration_bytes = Locator_configuration_writer::write(configuration);
    Reference_locator_options options = street_locator_options();
    // The scale and origins that place_along() uses to turn grid units back into metres.
    options.shapes.xy_scale = grid_unit;
    options.shapes.x_origin = x_origin;
    options.shapes.y_origin = y_origin;
    const std::string stem = folder + "/" + name;
    write_bytes(stem + ".locb", std::string(configuration_bytes.begin(), configuration_bytes.end()));
    write_bytes(stem + ".lox", write_reference_locator(street_reference_table(town), options));
    write_bytes(stem + ".loc", "");
    return stem + ".loc";
}

} // namespace generated_town
