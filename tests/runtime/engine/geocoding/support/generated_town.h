#pragma once

// A small generated town whose every address and place is known: 3 cities of
// 16 straight streets of 6 blocks each, in Web Mercator metres on a 1 mm
// grid. Streets share names with other types and prefixes ("Umber Street"
// and "Umber Avenue", "N Alder Road" and "S Alder Road"), some names are
// accented (Latin-1 and Latin Extended-A); numbers run odd on the left and
// even on the right, some ranges downward, some short (gaps), some flats
// "811A" to "811F", some sides without a range ("0"). The truth of a house is
// the point at its fraction of its side's range along the block, the
// locators' side offset to that side.

#include "support/Street_data_generator.h"

#include <string>
#include <vector>

namespace generated_town {

constexpr double grid_unit = 1e-3; // metres
extern const char* const web_mercator_wkt;
// The same street of the next city lies this far east.
constexpr double city_spacing = 3000;
constexpr double x_origin = 1000000, y_origin = 6000000;

std::vector<Street_record> records();

struct Place
{
    double x = 0, y = 0;
};

// One house of the town and where it stands.
struct House
{
    std::size_t record = 0; // of records()
    bool right = false;
    std::u16string number;
    double fraction = 0; // along the block
    Place place;
};

// A few houses of each side that has a range: its ends and a number
// between them.
std::vector<House> houses(const std::vector<Street_record>& town);

// The places of the number on the side of every block of the record's
// street, in any city, whose range holds it: the right answers to an address
// without a city.
std::vector<Place> places_on_street(
    const std::vector<Street_record>& town, const Street_record& record, bool right, const std::u16string& number);

// "number [prefix] name [type]", and with ", city" when asked; the name
// without its accents when asked.
std::u16string address(const Street_record& record, const std::u16string& number, bool with_city, bool folded);

// The point of the fraction along the record's block, offset to its side.
Place place_along(const Street_record& record, bool right, double fraction);

// Writes name.loc, name.locb and name.lox of the town (records() when none
// is given) into the folder, with the street locator's configuration in Web
// Mercator knowing every street type the town's records hold; the ".loc"
// path.
std::string write_locator(const std::string& folder, const std::string& name);
std::string write_locator(const std::string& folder, const std::string& name, const std::vector<Street_record>& town);

} // namespace generated_town
