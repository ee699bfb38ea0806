#pragma once

#include "common/json/JSON_parser.h"
#include "core/ServiceError.h"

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

// The most results one reply hands out. Each costs result objects of some
// hundred bytes, so a reply of more (a million empty results is 3 MB of
// text) ends with too_many_results_error rather than take memory in
// proportion to its count.
constexpr std::size_t max_result_elements = 250000;

// {-1, "The reply holds more than 250000 results.", empty details}.
ServiceError too_many_results_error();

// The elements of the reply's "results" array in reply order, read in one
// walk: a null element is dropped and any other element that is no object
// gives an element of no members, a repeated "results" keeps the last one,
// and an array that does not close (or no array) gives none, as the reply
// read into a map would. An array of more than `limit` elements gives none
// and sets `over_limit`; the elements past the limit are skipped unread.
std::vector<Result_element> read_result_elements(
    const QString& reply, std::size_t limit = max_result_elements, bool* over_limit = nullptr);

// A whole identify or find reply read in one walk: the elements as
// read_result_elements gives them, whether their array was over the limit,
// and the reply's error as online_task_reply_error gives it (an array over
// the limit is skipped to the reply's end, so that an error after it or a
// reply that does not close still tells). Take the error first, then the
// limit.
struct Result_reply
{
    std::vector<Result_element> elements;
    bool over_limit = false;
    ServiceError error;
};
Result_reply read_result_reply(const QString& reply, std::size_t limit = max_result_elements);


} // namespace VexaRuntimeQt
