#pragma once

#include "common/json/JSON_parser.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <string>
#include <vector>

namespace VexaRuntimeQt {

// The members of one element of an identify or find reply's "results", read
// straight from the engine's token reader in the walk over the reply: the
// scalars as json_to_variant_map gives them, the feature's "attributes" and
// "geometry" as the text spans the feature reader takes. No part of a reply
// is built into variants and written back to text to be parsed again.
struct Result_element
{
    // Invalid when absent, as a parsed map answers a missing key.
    QVariant layer_id;
    QVariant layer_name;
    QVariant value;
    QVariant display_field_name;
    QVariant found_field_name;
    // The "attributes" and "geometry" objects; absent, or of another kind,
    // when the element has none.
    std::optional<std::string> attributes;
    std::optional<std::string> geometry;

    // From the object whose start token is current, through its end. A
    // repeated key keeps its last value. False (with what was read before)
    // for another token or malformed text. Never throws.
    bool read(Vexa_runtimecore::Common::JSON_parser& parser);
    // From a whole text; an element of no members when it is no object.
    void read(const QString& json);
};

// The elements of the reply's "results" array in reply order, read in one
// walk: a null element is dropped and any other element that is no object
// gives an element of no members, a repeated "results" keeps the last one,
// and an array that does not close (or no array) gives none, as the reply
// read into a map would.
std::vector<Result_element> read_result_elements(const QString& reply);

} // namespace VexaRuntimeQt
