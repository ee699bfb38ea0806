#include "labeling/expressions/wrap_label_text.h"

#include "labeling/expressions/scan_text.h"

#include <cstddef>

namespace Vexa_runtimecore::Labeling {

namespace {

bool is_break(char c)
{
    return is_blank(c) || c == '-';
}

} // namespace

void wrap_label_text(std::string& text, int width)
{
    const std::size_t limit = width < 0 ? 0 : static_cast<std::size_t>(width);
    if (text.size() <= limit || text.find_first_of("\n\r\t") != std::string::npos)
        return;
    // The wrapped text is built alongside, so a hyphen's inserted line feed
    // costs no move of the rest of the text. Positions p and line_start are
    // in the source text; `inserted` counts the line feeds added so far.
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    std::size_t copied = 0;
    std::size_t inserted = 0;
    std::size_t line_start = 0; // in the wrapped text
    std::size_t p = limit;
    while (p < text.size() && !is_break(text[p]))
        ++p;
    for (;;) {
        if (p == text.size())
            break;
        while (p < text.size() && is_break(text[p]))
            ++p;
        if (p == text.size())
            break;
        if (p + inserted - line_start > limit) {
            out.append(text, copied, p - copied);
            copied = p;
            if (out.back() == '-') {
                out.push_back('\n');
                ++inserted;
            } else {
                out.back() = '\n';
            }
            line_start = p + inserted;
        }
        while (p < text.size() && !is_break(text[p]))
            ++p;
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

} // namespace Vexa_runtimecore::Labeling
