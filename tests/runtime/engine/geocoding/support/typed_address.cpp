/*
 * Builds the text a user would type for a street record. One line builder joins house number,
 * prefix, name and type; typed_address feeds it a name or type already altered for the form, then
 * adds city and postal code and, for the recased form, reworks the finished line. Nothing is
 * random, so the same record, form and number give the same text.
 */
#include "support/typed_address.h"

#include <algorithm>
#include <cctype>

namespace {

std::u16string misspelled(std::u16string name, std::size_t which)
{
    if (name.size() <= 3)
        return name;
    // Keeps the error off the first and last unit. "Main" with which = 5 gives at = 1 + 5 % 2 = 2,
    // and 5 % 3 = 2 doubles that unit: "Maiin".
    const std::size_t at = 1 + which % (name.size() - 2);
    switch (which % 3) {
    case 0:
        name[at] = name[at] == u'x' ? u'q' : u'x';
        break;
    case 1:
        name.erase(at, 1);
        break;
    default:
        name.insert(at, 1, name[at]);
        break;
    }
    return name;
}

std::u16string street_line(const Street_record& record, const std::u16string& name, const std::u16string& type)
{
    std::u16string street = record.left_from + u" ";
    if (!record.prefix.empty())
        street += record.prefix + u" ";
    street += name;
    if (!type.empty())
        street += u" " + type;
    return street;
}

} // namespace

std::u16string typed_address(const Street_record& record, Address_form form, std::size_t which)
{
    std::u16string name = record.name;
    std::u16string type = record.type;
    if (form == Address_form::abbreviated) {
        // The last spelling of the list that holds the type is taken; a type found in no list
        // stays as stored.
        for (const auto& spellings : Street_data_generator::street_types())
            if (!type.empty() && std::find(spellings.begin(), spellings.end(), type) != spellings.end())
                type = spellings.back();
    }
    if (form == Address_form::misspelled)
        name = misspelled(name, which);
    std::u16string address = street_line(record, name, type) + u", " + record.city;
    if (form != Address_form::abbreviated)
        address += u" " + record.postal_code;
    if (form == Address_form::recased) {
        std::u16string spaced = u"  ";
        for (char16_t unit : address) {
            // std::tolower is defined for unsigned char values and EOF, so units from 128 up pass
            // through unchanged.
            spaced += unit < 128 ? char16_t(std::tolower(unit)) : unit;
            if (unit == u' ')
                spaced += u"  ";
        }
        address = spaced + u" ";
    }
    return address;
}

std::u16string typed_street(const Street_record& record)
{
    return street_line(record, record.name, record.type);
}

bool has_typed_house_number(const Street_record& record)
{
    return !record.left_from.empty() && record.left_from.find_first_not_of(u"0123456789") == std::u16string::npos
        && record.left_from != u"0";
}
