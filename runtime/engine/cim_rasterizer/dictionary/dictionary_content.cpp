/*
 * Passes a dictionary item's JSON through unchanged or replaces it with an empty text. Both checks
 * return early on empty content, then test the size before any parsing, and only then the
 * structure. A symbol has to be built by the CIM reader, while placement properties only have to
 * form one JSON object. Parser exceptions caught here turn into a report line and an empty result.
 */
#include "cim_rasterizer/dictionary/dictionary_content.h"

#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Vexa_runtimecore::Cim_rule_engine {

namespace {

// Item names come from the file too: the message shows a bounded prefix with
// control bytes masked, so that it stays one line.
void report(const std::string& item, const char* problem)
{
    constexpr std::size_t shown = 80;
    std::string name = item.substr(0, shown);
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    std::fprintf(stderr, "Dictionary item %s: %s\n", name.c_str(), problem);
}

bool within_limit(const std::string& item, const std::string& content)
{
    // The limit is inclusive: content of exactly 4 MiB passes, one byte more is refused.
    if (content.size() <= max_content_bytes)
        return true;
    report(item, "content larger than 4 MiB ignored");
    return false;
}

bool is_one_object(const std::string& content)
{
    try {
        Common::JSON_parser parser(content);
        if (parser.next_token() != Common::JSON_token::start_object)
            return false;
        parser.skip_children();
        // Something after the object fails too: "{} {}" starts well, but skip_children stops at
        // the first closing brace and the next token is not none.
        return parser.next_token() == Common::JSON_token::none;
    } catch (const Common::Exception&) {
        return false;
    }
}

} // namespace

std::string checked_symbol_json(const std::string& item, std::string content)
{
    if (content.empty() || !within_limit(item, content))
        return {};
    try {
        // A null symbol is reported inside the try block; both caught exception types fall through
        // to the report after the handlers.
        if (Cim_rasterizer::Symbol::from_json_text(content))
            return content;
        report(item, "content makes no CIM symbol");
        return {};
    } catch (const Common::Exception&) {
    } catch (const std::invalid_argument&) { }
    // Not the reader's message: it quotes the content, which may hold any byte.
    report(item, "content is no CIM symbol");
    return {};
}

std::string checked_object_json(const std::string& item, std::string content)
{
    if (content.empty() || !within_limit(item, content))
        return {};
    if (is_one_object(content))
        return content;
    report(item, "content is no JSON object");
    return {};
}

} // namespace Vexa_runtimecore::Cim_rule_engine
