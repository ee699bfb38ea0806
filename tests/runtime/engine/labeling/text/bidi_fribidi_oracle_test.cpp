#include "command_output.h"

#include "labeling/text/Bidi_runs.h"

#include <gtest/gtest.h>

#include <unicode/ubidi.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The visual runs of every line of tests/data/labeling/bidi_lines.txt beside
// FriBidi's embedding levels (fribidi --levels, libfribidi-bin), the runs of
// equal level reordered by rule L2. The lines are made by
// make_bidi_lines.py beside them; left out of them, on purpose: explicit
// embedding controls, and Arabic-Indic digits in left-to-right text (FriBidi
// and ICU agree on their levels, but ICU reports the even-level split as one
// run or two depending on its direction flags).
namespace bidi_fribidi_oracle_test {

using namespace Vexa_runtimecore::Map_renderer;
using labeling_text_support::command_output;
using labeling_text_support::shell_quoted;

const std::string corpus_file = BIDI_LINES_FILE;

std::vector<std::string> read_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

const std::vector<std::string>& corpus_lines()
{
    static const std::vector<std::string> lines = [] {
        std::ifstream in(corpus_file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return read_lines(text.str());
    }();
    return lines;
}

// FriBidi's levels of every line, with the paragraph left to right when it
// has no strong character (as ICU's default paragraph level).
const std::vector<std::string>& fribidi_levels()
{
    static const std::vector<std::string> levels
        = read_lines(command_output("fribidi --wltr --levels --novisual --nobreak < " + shell_quoted(corpus_file)));
    return levels;
}

// The runs of equal level in visual order: rule L2 reverses, from the
// highest level down to the lowest odd one, every stretch at that level or
// above.
std::vector<Visual_run> runs_of_levels(const std::vector<int>& levels)
{
    const auto n = static_cast<std::int32_t>(levels.size());
    if (n == 0)
        return { { 0, 0, 0 } };
    const int highest = *std::max_element(levels.begin(), levels.end());
    int lowest_odd = highest + 1;
    bool same_parity = true;
    for (const int level : levels) {
        if (level % 2 == 1)
            lowest_odd = std::min(lowest_odd, level);
        same_parity = same_parity && level % 2 == levels[0] % 2;
    }
    if (same_parity)
        return { { 0, n, levels[0] % 2 } };
    std::vector<std::int32_t> order(levels.size());
    for (std::int32_t i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    for (int level = highest; level >= lowest_odd; --level) {
        for (std::size_t k = 0; k < order.size();) {
            if (levels[static_cast<std::size_t>(order[k])] < level) {
                ++k;
                continue;
            }
            std::size_t end = k;
            while (end < order.size() && levels[static_cast<std::size_t>(order[end])] >= level)
                ++end;
            std::reverse(
                order.begin() + static_cast<std::ptrdiff_t>(k), order.begin() + static_cast<std::ptrdiff_t>(end));
            k = end;
        }
    }
    std::vector<Visual_run> runs;
    for (std::size_t k = 0; k < order.size();) {
        const int level = levels[static_cast<std::size_t>(order[k])];
        const int step = level % 2 == 1 ? -1 : 1;
        std::size_t end = k + 1;
        while (end < order.size() && levels[static_cast<std::size_t>(order[end])] == level
            && order[end] == order[end - 1] + step)
            ++end;
        const std::int32_t start = std::min(order[k], order[end - 1]);
        runs.push_back({ start, static_cast<std::int32_t>(end - k), level % 2 });
        k = end;
    }
    return runs;
}

std::vector<std::size_t> line_numbers()
{
    std::vector<std::size_t> numbers(corpus_lines().size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = i;
    return numbers;
}

struct Bidi_closer
{
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

class Bidi_line : public testing::TestWithParam<std::size_t>
{
};

TEST_P(Bidi_line, visual_runs_agree_with_fribidi)
{
    const std::string& line = corpus_lines().at(GetParam());
    ASSERT_EQ(fribidi_levels().size(), corpus_lines().size()) << "is libfribidi-bin installed?";
    std::vector<int> levels;
    std::istringstream words(fribidi_levels()[GetParam()]);
    for (int level = 0; words >> level;)
        levels.push_back(level);
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(line);
    // The lines keep to the basic plane: a level per code unit.
    ASSERT_EQ(static_cast<std::size_t>(text.length()), levels.size()) << line;

    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, Bidi_closer> bidi(ubidi_openSized(0, 0, &error));
    Bidi_runs runs(bidi.get());
    ASSERT_TRUE(runs.compute(text.getBuffer(), text.length()));
    const auto expected = runs_of_levels(levels);
    ASSERT_EQ(runs.runs().size(), expected.size()) << line;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(runs.runs()[i].logical_start, expected[i].logical_start) << line << " run " << i;
        EXPECT_EQ(runs.runs()[i].length, expected[i].length) << line << " run " << i;
        EXPECT_EQ(runs.runs()[i].direction, expected[i].direction) << line << " run " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, Bidi_line, testing::ValuesIn(line_numbers()));

} // namespace bidi_fribidi_oracle_test
