/*
 * Generates street segments with address ranges, laid out as a grid of cities. generate adds whole
 * cities until the requested count is reached, and add_city stops in the middle of one if need be.
 * Names, types, prefixes and irregular ranges come from one seeded engine that lives as long as
 * the generator, so a second generate call continues its sequence instead of restarting it.
 */
#include "support/Street_data_generator.h"

#include <algorithm>
#include <numeric>

namespace {

const std::vector<std::u16string> plain_names = { u"Main", u"Oak", u"Pine", u"Maple", u"Cedar", u"Elm", u"Washington",
    u"Lake", u"Hill", u"Park", u"Church", u"Mill", u"River", u"Spring", u"Sunset", u"Highland", u"Forest", u"Meadow",
    u"Ridge", u"Valley", u"Willow", u"Chestnut", u"Walnut", u"Birch", u"Jackson", u"Lincoln", u"Madison", u"Franklin",
    u"Jefferson", u"Adams", u"Union", u"Market", u"Center", u"Broad", u"Water", u"Bridge", u"School", u"Mountain",
    u"Harbor", u"Orchard" };

const std::vector<std::u16string> city_names = { u"Springfield", u"Berlin", u"Malmö", u"Köln", u"Århus", u"Sapporo",
    u"Москва", u"Αθήνα", u"Riverside", u"Fairview", u"São Paulo", u"Zürich", u"Łódź", u"Reykjavík", u"Kraków",
    u"Franklin", u"Greenville", u"Bristol", u"Clinton", u"Salem" };

const std::vector<std::u16string> prefixes = { u"N", u"S", u"E", u"W", u"NE", u"NW", u"SE", u"SW" };

// Takes digits from the right and puts each in front: 407 yields 7, 0, 4. The do loop makes zero
// give "0" instead of an empty text.
std::u16string number_text(std::uint32_t number)
{
    std::u16string text;
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return text;
}

} // namespace

Street_data_generator::Street_data_generator(std::uint32_t seed)
    : random_(seed)
{ }

const std::vector<std::vector<std::u16string>>& Street_data_generator::street_types()
{
    static const std::vector<std::vector<std::u16string>> types = { { u"AVENUE", u"AVE", u"AV" }, { u"STREET", u"ST" },
        { u"Boulevard", u"Bd" }, { u"ROAD", u"RD" }, { u"DRIVE", u"DR" }, { u"LANE", u"LN" } };
    return types;
}

const std::vector<std::u16string>& Street_data_generator::unicode_names()
{
    static const std::vector<std::u16string> names
        = { u"Straße", u"Åkervägen", u"Ōdōri", u"улица Ленина", u"Οδός Αθηνάς" };
    return names;
}

// The count only decides where generation stops, so with equal seeds a fresh generator's smaller
// set is the beginning of a larger one. Zero gives an empty list.
std::vector<Street_record> Street_data_generator::generate(std::uint32_t count)
{
    std::vector<Street_record> records;
    records.reserve(count);
    for (std::uint32_t city = 0; records.size() < count; ++city)
        add_city(city, count, records);
    return records;
}

void Street_data_generator::add_city(std::uint32_t city, std::uint32_t count, std::vector<Street_record>& records)
{
    constexpr std::int32_t n = streets_per_direction;
    constexpr std::int32_t city_span = (n + 5) * block_length;
    constexpr std::uint32_t cities_per_row = 64;
    // Cities stand in rows of 64: city 65 gets column 1, row 1. Streets are n blocks long and the
    // span is n + 5, which leaves five blocks free between neighbours.
    const std::int32_t x0 = static_cast<std::int32_t>(city % cities_per_row) * city_span;
    const std::int32_t y0 = static_cast<std::int32_t>(city / cities_per_row) * city_span;
    // With 20 base names, city 45 becomes "Sapporo 2", so the names stay distinct.
    const std::u16string city_name = city < city_names.size()
        ? city_names[city]
        : city_names[city % city_names.size()] + u" " + number_text(city / city_names.size());

    // Every street of the city a different name: the Unicode ones first, so
    // that even the smallest sets hold them.
    std::vector<std::u16string> names = unicode_names();
    // The finished list has 5 + 40 = 45 names, so 2 * n must not exceed 45, or the lookup by
    // street runs past its end.
    std::vector<std::uint32_t> order(plain_names.size());
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), random_);
    for (std::uint32_t i : order)
        names.push_back(plain_names[i]);

    for (std::int32_t street = 0; street < 2 * n; ++street) {
        const bool across = street >= n; // the second half runs north-south
        const std::int32_t line = street % n;
        const std::u16string& name = names[static_cast<std::size_t>(street)];
        const bool unicode = static_cast<std::size_t>(street) < unicode_names().size();
        // Type and prefix are drawn once per street, so all its segments agree. A street with a
        // Unicode name draws a type list too, though its type stays empty; adding or dropping a
        // draw changes the data that follows for a seed.
        const auto& type_forms = street_types()[pick(static_cast<std::uint32_t>(street_types().size()))];
        const std::u16string type
            = unicode ? std::u16string() : type_forms[pick(static_cast<std::uint32_t>(type_forms.size()))];
        const std::u16string prefix
            = pick(4) == 0 ? prefixes[pick(static_cast<std::uint32_t>(prefixes.size()))] : std::u16string();
        for (std::int32_t segment = 0; segment < n; ++segment) {
            if (records.size() == count)
                return;
            Street_record record;
            record.prefix = prefix;
            record.name = name;
            record.type = type;
            record.city = city_name;
            const std::uint32_t quarter = (segment < n / 2 ? 0u : 1u) + (line < n / 2 ? 0u : 2u);
            // The remainder keeps the code at five digits: city 3 with quarter 2 gives 10000 + 14
            // = 10014.
            record.postal_code = number_text(10000 + (4 * city + quarter) % 90000);
            // Segment 0 has base 100: odd numbers 101 to 199 on the left, even 100 to 198 on the
            // right. Segment 1 continues at 200.
            const std::uint32_t base = 100 * static_cast<std::uint32_t>(segment + 1);
            std::uint32_t left_from = base + 1, left_to = base + 99, right_from = base, right_to = base + 98;
            // A single draw gives a segment at most one irregularity; values from 5 up keep the
            // plain ranges.
            const std::uint32_t variant = pick(30);
            if (variant == 0)
                std::swap(left_from, left_to);
            if (variant == 1)
                std::swap(right_from, right_to);
            record.left_from = number_text(left_from);
            record.left_to = number_text(left_to);
            record.right_from = number_text(right_from);
            record.right_to = number_text(right_to);
            if (variant == 2) { // one house cut into flats A to F on each side
                // Base 100 gives 111A to 111F on the left and 112A to 112F on the right, so the
                // odd and even sides hold.
                record.left_from = number_text(base + 11) + u"A";
                record.left_to = number_text(base + 11) + u"F";
                record.right_from = number_text(base + 12) + u"A";
                record.right_to = number_text(base + 12) + u"F";
            }
            if (variant == 3)
                record.left_from = record.left_to = u"0";
            if (variant == 4)
                record.right_from = record.right_to = u"0";
            // A slight bend in the middle of each segment.
            const std::int32_t along = segment * block_length, at = line * block_length;
            // The cast comes before the subtraction because an unsigned value would wrap below
            // zero; draws of 0 to 8 become -4 to 4.
            const std::int32_t bend = static_cast<std::int32_t>(pick(9)) - 4;
            // Only the middle point is shifted, at right angles to the street. The ends stay on
            // the grid, so each segment starts exactly where the previous one ended.
            const Grid_point from = across ? Grid_point { x0 + at, y0 + along } : Grid_point { x0 + along, y0 + at };
            const Grid_point to = across ? Grid_point { x0 + at, y0 + along + block_length }
                                         : Grid_point { x0 + along + block_length, y0 + at };
            const Grid_point middle = across ? Grid_point { x0 + at + bend, y0 + along + block_length / 2 }
                                             : Grid_point { x0 + along + block_length / 2, y0 + at + bend };
            record.line = { from, middle, to };
            records.push_back(std::move(record));
        }
    }
}
