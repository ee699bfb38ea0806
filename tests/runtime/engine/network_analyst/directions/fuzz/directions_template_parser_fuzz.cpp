// Fuzz target of the template parser over (style, language text) pairs: a
// language text is read, its style taken from the built-in documents (the
// default style when it names none of them), and every string parsed. Each
// ends in a generator or in a parser, scanner or reader message; anything
// else, a crash or an unbounded recursion, fails the run.

#include "directions_reader_fuzz.h"

#include "network_analyst/directions/config/Directions_language_reader.h"
#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/directions/text/Template_parser.h"

#include "network_analyst/errors/Network_analyst_exception.h"

#include <memory>

namespace Na = Vexa_runtimecore::Network_analyst;

namespace {

std::unique_ptr<Na::Directions_style_config> style_of(const Na::Directions_language_resources& language)
{
    try {
        return Na::select_builtin_style(language.style_id);
    } catch (const Na::Network_analyst_exception&) {
        return Na::select_builtin_style("NA Plenar");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    directions_fuzz::read_guarded(data, size, [](const std::string& text) {
        const auto language = Na::read_directions_language(text);
        if (!language)
            return;
        const auto style = style_of(*language);
        Na::Recognition_data::Evaluator_list evaluators;
        Na::Recognition_data registry(evaluators, {}, {});
        Na::Template_parser parser(*style, *language);
        for (const Na::Language_string& string : language->strings) {
            try {
                if (!parser.generator_for_string(string.id, registry))
                    std::abort();
            } catch (const std::runtime_error&) {
                // Every parser and scanner failure is a runtime error with
                // its message; the parser stays usable for the next string.
            }
        }
    });
    return 0;
}
