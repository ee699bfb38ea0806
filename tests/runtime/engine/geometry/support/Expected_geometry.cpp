/*
 * Normalizes the expected text once, at construction, and each actual result as it is compared. An
 * unset form stands for the empty collection, which any empty geometry satisfies.
 */
#include "geometry/support/Expected_geometry.h"

#include "geometry/support/Xml_operand.h"

#include "geometry/model/Geometry.h"

#include <cctype>
#include <sstream>

namespace {

bool is_empty_collection(std::string_view wkt)
{
    std::istringstream words { std::string(wkt) };
    std::string tag, empty, rest;
    // Reading by words ignores the amount of white space. A third word makes rest non-empty, so
    // such a text goes on to read_xml_operand, which refuses it.
    words >> tag >> empty >> rest;
    for (std::string* word : { &tag, &empty })
        for (char& c : *word)
            c = char(std::toupper(static_cast<unsigned char>(c)));
    return tag == "GEOMETRYCOLLECTION" && empty == "EMPTY" && rest.empty();
}

} // namespace

Expected_geometry::Expected_geometry(std::string_view wkt)
{
    if (!is_empty_collection(wkt))
        form_.emplace(*read_xml_operand(wkt));
}

bool Expected_geometry::matches(const Vexa_runtimecore::Geometry::Geometry& actual, std::string& why) const
{
    if (!form_) {
        if (actual.is_empty())
            return true;
        why = "a non-empty result where an empty one was expected";
        return false;
    }
    return Normal_form(actual).matches(*form_, relative_tolerance, why);
}
