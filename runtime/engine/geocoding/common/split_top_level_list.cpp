/*
 * Splits text in one pass by tracking parenthesis depth: "a;(b;c); ;d" gives "a", "(b;c)" and "d".
 */
#include "geocoding/common/split_top_level_list.h"

#include "geocoding/common/text_fold.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

void append_piece(std::string_view piece, std::vector<std::string>& pieces)
{
    piece = trim_white_space(piece);
    if (!piece.empty())
        pieces.emplace_back(piece);
}

} // namespace

bool split_top_level_list(std::string_view text, std::vector<std::string>& pieces)
{
    std::size_t depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            // Tested before the decrement because `depth` is unsigned and would wrap around below
            // 0.
            if (depth == 0)
                return false;
            --depth;
        } else if (text[i] == ';' && depth == 0) {
            append_piece(text.substr(start, i - start), pieces);
            start = i + 1;
        }
    }
    // After a final ";" `start` equals the size, which substr accepts, giving an empty piece that
    // is dropped.
    append_piece(text.substr(start), pieces);
    return depth == 0;
}

} // namespace Vexa_runtimecore::Geocoding
