/*
 * Gathers the results array while the base class walks a reply's members. The walk calls member
 * for a key, which hands "results" to read_results; taken then adds the error found by the same
 * walk and gives the whole reply out. Because the limit and the flag live in reply_, they hold
 * across a repeated key.
 */
#include "tasks/Result_reply_reader.h"

#include "features/json_object_members.h"
#include "query/online_task.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace VexaRuntimeQt {

using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

namespace {

// The "results" array whose first token is current, into `reply`; past the
// limit the rest of the array is only skipped.
void read_results(JSON_parser& parser, JSON_token token, std::size_t limit, Result_reply& reply)
{
    // Cleared first, so a repeated "results" replaces the earlier one even when the new value is
    // no array or is malformed.
    reply.elements.clear();
    if (token != JSON_token::start_array)
        return;
    std::vector<Result_element> read;
    for (token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        if (reply.over_limit) {
            parser.skip_children();
            continue;
        }
        if (token == JSON_token::value_null)
            continue;
        // Checked after the null test, so nulls do not count. With a limit of 2, [{}, null, {}] is
        // accepted, and one more {} sets the flag and drops the two already read.
        if (read.size() == limit) {
            reply.over_limit = true;
            read = {};
            parser.skip_children();
            continue;
        }
        Result_element element;
        // The scalar's value is discarded, but its bare element is still added and counts toward
        // the limit.
        if (token != JSON_token::start_object)
            json_scalar(parser, token);
        else if (!element.read(parser))
            // Ends the walk: an array that does not close gives none.
            throw std::runtime_error("malformed result element");
        read.push_back(std::move(element));
    }
    if (!reply.over_limit)
        reply.elements = std::move(read);
}

} // namespace

Result_reply_reader::Result_reply_reader(std::size_t limit)
    : limit_(limit)
{ }

void Result_reply_reader::restart()
{
    reply_ = Result_reply();
}

void Result_reply_reader::member(JSON_parser& parser, const std::string& key, JSON_token token)
{
    // Once one array was over the limit, a later "results" is ignored and the flag stays set.
    if (key == "results" && !reply_.over_limit)
        read_results(parser, token, limit_, reply_);
}

Result_reply Result_reply_reader::take(const QByteArray& body)
{
    // Walks the text now only if the body is not the one already read.
    if (!has_read(body))
        read_text(QString::fromUtf8(body));
    return taken();
}

Result_reply Result_reply_reader::take_text(const QString& text)
{
    read_text(text);
    return taken();
}

Result_reply Result_reply_reader::taken()
{
    reply_.error = online_task_reply_error(walk().error_object, walk().closed);
    // Moves the reply out, so one walk hands its elements over once.
    return std::move(reply_);
}

} // namespace VexaRuntimeQt
