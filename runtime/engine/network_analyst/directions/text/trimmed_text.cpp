/*
 * Narrows a range from both ends and copies out what remains.
 */
#include "network_analyst/directions/text/trimmed_text.h"

#include <locale>

namespace Vexa_runtimecore::Network_analyst {

std::string trimmed_text(const std::string& text)
{
    // Held in a variable because classes refers to a facet this locale keeps alive.
    const std::locale global;
    const auto& classes = std::use_facet<std::ctype<char>>(global);
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && classes.is(std::ctype_base::space, text[first]))
        ++first;
    // All-space text arrives here with first equal to last and gives an empty string.
    while (last > first && classes.is(std::ctype_base::space, text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

} // namespace Vexa_runtimecore::Network_analyst
