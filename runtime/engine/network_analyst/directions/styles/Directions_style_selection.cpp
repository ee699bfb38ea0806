/*
 * Fetches built-in documents and parses them, turning every empty result into a
 * Network_analyst_exception. A style takes one call, which looks up and parses; a language takes
 * two, with builtin_language_text supplying a text that parse_language can read.
 */
#include "network_analyst/directions/styles/Directions_style_selection.h"

#include "network_analyst/directions/config/Directions_language_reader.h"
#include "network_analyst/directions/config/Directions_style_reader.h"
#include "network_analyst/directions/styles/builtin_documents.h"
#include "network_analyst/errors/Network_analyst_exception.h"

#include <vector>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// This first code is the type of both exceptions; the other two go into the problem list as the
// detail that tells them apart.
constexpr std::int32_t invalid_route_settings = 0;
constexpr std::int32_t invalid_directions_style = 25;
constexpr std::int32_t invalid_directions_language = 26;

[[noreturn]] void throw_language_not_recognized()
{
    throw Network_analyst_exception(invalid_route_settings, "Language was not recognized.",
        std::vector<Network_analyst_exception::Problem> { { invalid_directions_language, {} } });
}

[[noreturn]] void throw_invalid_style()
{
    // Unlike the language failure, this one passes no message of its own.
    throw Network_analyst_exception(
        invalid_route_settings, std::vector<Network_analyst_exception::Problem> { { invalid_directions_style, {} } });
}

} // namespace

std::unique_ptr<Directions_style_config> select_builtin_style(std::string_view id)
{
    const std::string_view document = builtin_style_document(id);
    if (document.empty())
        throw_invalid_style();
    std::vector<std::unique_ptr<Directions_style_config>> styles = read_directions_styles(std::string(document));
    // Must precede front(), which is undefined on an empty vector. Styles after the first are
    // discarded with the vector.
    if (styles.empty())
        throw_invalid_style();
    return std::move(styles.front());
}

std::unique_ptr<Directions_language_resources> parse_language(const std::string& text)
{
    if (text.empty())
        throw_language_not_recognized();
    std::unique_ptr<Directions_language_resources> language = read_directions_language(text);
    // A null from the reader becomes the same failure as an empty text, so a returned pointer is
    // never null.
    if (!language)
        throw_language_not_recognized();
    return language;
}

std::string builtin_language_text(std::string_view folder, std::string_view language_id)
{
    const std::string_view document = builtin_language_document(folder, language_id);
    if (document.empty())
        throw_language_not_recognized();
    // Copies the bytes, so the caller owns the text independently of the table.
    return std::string(document);
}

} // namespace Vexa_runtimecore::Network_analyst
