/*
 * Compares two spatial references in stages, objects first, then ids, then texts.
 */
#include "map_renderer/display/spatial_reference_matching.h"

#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {

bool is_web_mercator_id(int wkid)
{
    return wkid == 3785 || wkid == 3857 || wkid == 102100 || wkid == 102113;
}

} // namespace

bool equals_ignoring_case(std::string_view a, std::string_view b, const std::locale& locale)
{
    // Needed before std::equal, which takes no end for b and would read past a shorter one.
    if (a.size() != b.size())
        return false;
    return std::equal(a.begin(), a.end(), b.begin(),
        [&locale](char x, char y) { return std::toupper(x, locale) == std::toupper(y, locale); });
}

bool spatial_references_match(
    const std::shared_ptr<Geometry::Spatial_reference>& a, const std::shared_ptr<Geometry::Spatial_reference>& b)
{
    if (!a || !b)
        return false;
    if (a == b || a->equals(*b))
        return true;
    const int a_id = a->get_wkid();
    const int b_id = b->get_wkid();
    // Two ids settle the matter without the texts: 3857 and 102100 match, 3857 and 4326 do not.
    if (a_id > 0 && b_id > 0)
        return a_id == b_id || (is_web_mercator_id(a_id) && is_web_mercator_id(b_id));
    if (a_id <= 0 && b_id <= 0)
        return equals_ignoring_case(a->get_text(), b->get_text(), std::locale::classic());
    // One side has an id and the other has none, so there is nothing common to compare.
    return false;
}

} // namespace Vexa_runtimecore::Map_renderer
