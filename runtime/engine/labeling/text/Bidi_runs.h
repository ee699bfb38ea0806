#pragma once

#include <cstdint>
#include <vector>

struct UBiDi;

namespace Vexa_runtimecore::Map_renderer {

// A stretch of text of one direction, in code units of the logical text.
struct Visual_run
{
    enum Direction : std::int32_t { left_to_right = 0, right_to_left = 1 };

    std::int32_t logical_start = 0;
    std::int32_t length = 0;
    std::int32_t direction = left_to_right;

    friend bool operator==(const Visual_run& a, const Visual_run& b)
    {
        return a.logical_start == b.logical_start && a.length == b.length && a.direction == b.direction;
    }
};

// The runs of one direction of a paragraph in visual order, from ICU's
// bidirectional algorithm over a UBiDi object the caller opens and owns.
class Bidi_runs
{
public:
    explicit Bidi_runs(UBiDi* bidi)
        : bidi_(bidi)
    { }

    // The runs of the whole text (paragraph level from its first strong
    // character, left to right without one); false with no runs when ICU
    // refuses the text. Text of code units below `first_right_to_left_unit`
    // (Latin, Greek, Cyrillic, Armenian and their marks) is one left-to-right
    // run without asking ICU.
    bool compute(const char16_t* text, std::int32_t length);
    const std::vector<Visual_run>& runs() const { return runs_; }

    // Hebrew's block: below it no character is right to left, an Arabic
    // number, an embedding, an override or an isolate.
    static constexpr char16_t first_right_to_left_unit = 0x0590;

private:
    UBiDi* bidi_;
    std::vector<Visual_run> runs_;
};

} // namespace Vexa_runtimecore::Map_renderer
