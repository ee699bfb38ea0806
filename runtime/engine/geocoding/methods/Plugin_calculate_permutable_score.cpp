/*
 * Scores two texts as wholes first and, when that is below 1, again word by word in any order,
 * returning the better score. The word pass depends on the upper-cased texts and the configured
 * comparer that the base class keeps as members.
 */
#include "geocoding/methods/Plugin_calculate_permutable_score.h"

#include "geocoding/common/Variant.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include <algorithm>
#include <vector>

namespace Vexa_runtimecore::Geocoding {
namespace {

// Words between blanks, commas and hyphens, a run of them one separator; a
// separator at either end yields an empty word there.
std::vector<std::u16string> split_score_tokens(const std::u16string& text)
{
    std::vector<std::u16string> tokens;
    boost::split(tokens, text, boost::is_any_of(u" ,-"), boost::token_compress_on);
    return tokens;
}

} // namespace

void Plugin_calculate_permutable_score::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    result = Variant();
    // This call also fills first_text and second_text, so it must come before the splitting below.
    const double whole = score_whole_texts(arguments);
    if (whole >= 1.0) {
        result = Variant(whole);
        return;
    }
    const std::vector<std::u16string> first_tokens = split_score_tokens(first_text);
    std::vector<std::u16string> remaining = split_score_tokens(second_text);
    // Dividing by the larger word count makes unmatched words on either side lower the score.
    const double k = static_cast<double>(std::max<std::size_t>({ first_tokens.size(), remaining.size(), 1 }));
    double sum = 0.0;
    double best_single = -1.0;
    for (const std::u16string& token : first_tokens) {
        if (remaining.empty())
            continue;
        auto best = remaining.begin();
        double best_score = -1.0;
        for (auto candidate = remaining.begin(); candidate != remaining.end(); ++candidate) {
            const double score = comparer.compare(token, *candidate);
            // The strict comparison keeps the earliest word on a tie. A matched word is then
            // removed, so it serves only one word of the first text.
            if (score > best_score) {
                best_score = score;
                best = candidate;
            }
        }
        remaining.erase(best);
        sum += best_score;
        best_single = std::max(best_single, best_score);
    }
    // One word pair at 0.8 or better lifts the score into the upper range: two words scoring 1.0
    // and 0.0 give 0.8 + 0.2 * 1.0 / 2 = 0.9, while 0.7 and 0.5 give the plain mean, 0.6.
    const double tokens = best_single >= 0.8 ? 0.8 + 0.2 * sum / k : sum / k;
    result = Variant(std::max(whole, tokens));
}

} // namespace Vexa_runtimecore::Geocoding
