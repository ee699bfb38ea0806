/*
 * Turns the text forms of a coordinate-system name into a well-known id by matching fixed prefixes
 * and reading the digits or OGC name that follows. The readers narrow step by step: a name may be
 * handed on as a URN, and a URN without an authority prefix goes on to the OGC name table. The
 * digits pass through one strict integer reader, in which -1 stands for a missing id, so each
 * caller decides whether that is an error or an answer. The only shared data are constant tables.
 */
#include "geometry/formats/geojson/geojson_crs_names.h"

#include "common/text/number_text.h"
#include "geometry/errors/geometry_errors.h"

#include <cstdint>
#include <string_view>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr std::string_view urn_prefix = "urn:ogc:def:crs:";
// Each entry must stay five characters long, since the callers cut the id out with substr(5).
constexpr std::string_view authority_prefixes[] = { "EPSG:", "VEXA:" };

struct Named_id
{
    const char* name;
    int wkid;
};

constexpr Named_id ogc_names[] = { { "CRS84", 4326 }, { "CRS83", 4269 }, { "CRS27", 4267 } };

constexpr std::string_view registry_prefixes[] = {
    "http://spatialreference.org/ref/epsg/",
    "www.spatialreference.org/ref/epsg/",
    "http://www.spatialreference.org/ref/epsg/",
};
constexpr std::string_view ogc_service_prefixes[] = {
    "http://opengis.net/def/crs/EPSG/",
    "www.opengis.net/def/crs/EPSG/",
    "http://www.opengis.net/def/crs/EPSG/",
};
// The registry's web-mercator definition in OGC well-known text.
constexpr Named_id whole_urls[] = { { "http://spatialreference.org/ref/sr-org/6928/ogcwkt/", 3857 } };

bool starts_with(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text's length, so a text shorter than the prefix compares unequal
    // instead of throwing.
    return text.substr(0, prefix.size()) == prefix;
}

bool has_authority_prefix(std::string_view text)
{
    for (std::string_view prefix : authority_prefixes) {
        if (starts_with(text, prefix))
            return true;
    }
    return false;
}

// The id the whole span spells, else false; an empty span leaves -1.
bool read_id(std::string_view span, int& id)
{
    // An empty span succeeds with -1, which lets callers tell a missing id from a malformed one.
    id = -1;
    if (span.empty())
        return true;
    std::int32_t value = -1;
    // The conversion has to use up the whole span, so "4326x" is refused rather than read as 4326.
    if (Common::string_to_int32(span.data(), int(span.size()), value) != int(span.size()))
        return false;
    id = value;
    return true;
}

int checked_id(std::string_view span)
{
    int id = -1;
    if (!read_id(span, id))
        throw_invalid_argument();
    return id;
}

// A URL's id may not be empty.
int checked_url_id(std::string_view span)
{
    if (span.empty())
        throw_invalid_argument();
    return checked_id(span);
}

std::string_view after_last(std::string_view text, char separator)
{
    // Without a separator rfind gives npos, which wraps to 0 when 1 is added, and the whole text
    // comes back.
    return text.substr(text.rfind(separator) + 1);
}

} // namespace

int wkid_from_crs_string(const std::string& text)
{
    if (!has_authority_prefix(text))
        throw_not_implemented();
    const int id = checked_id(std::string_view(text).substr(5));
    if (id == -1)
        throw_invalid_argument("no wkid for this crs");
    return id;
}

int wkid_from_crs_name(const std::string& text)
{
    if (has_authority_prefix(text)) {
        const int id = checked_id(std::string_view(text).substr(5));
        if (id == -1)
            throw_invalid_argument();
        return id;
    }
    if (starts_with(text, urn_prefix)) {
        // A malformed id throws inside this call; an empty id or an unlisted OGC name gives -1 and
        // falls through to the throw below.
        const int id = wkid_from_crs_urn(text);
        if (id != -1)
            return id;
    }
    throw_not_implemented();
}

int wkid_from_crs_urn(const std::string& text)
{
    if (!starts_with(text, urn_prefix))
        return -1;
    if (has_authority_prefix(std::string_view(text).substr(urn_prefix.size())))
        return checked_id(after_last(text, ':'));
    return wkid_from_ogc_urn(text);
}

int wkid_from_ogc_urn(const std::string& text)
{
    // The prefix test must come first: it ensures the text is long enough for substr, which throws
    // when its start lies past the end.
    if (!starts_with(text, urn_prefix) || !starts_with(std::string_view(text).substr(urn_prefix.size()), "OGC:"))
        return -1;
    const std::string_view name = after_last(text, ':');
    for (const Named_id& entry : ogc_names) {
        if (name == entry.name)
            return entry.wkid;
    }
    return -1;
}

int wkid_from_crs_url(const std::string& text)
{
    const std::string_view url(text);
    for (std::string_view prefix : registry_prefixes) {
        if (!starts_with(url, prefix))
            continue;
        const std::size_t slash = url.find('/', prefix.size());
        if (slash == std::string_view::npos)
            throw_invalid_argument();
        return checked_url_id(url.substr(prefix.size(), slash - prefix.size()));
    }
    for (std::string_view prefix : ogc_service_prefixes) {
        if (starts_with(url, prefix))
            return checked_url_id(after_last(url, '/'));
    }
    for (const Named_id& entry : whole_urls) {
        if (url == entry.name)
            return entry.wkid;
    }
    return -1;
}

} // namespace Vexa_runtimecore::Geometry
