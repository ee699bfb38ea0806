#include "labeling/text/ScriptRun.h"

#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Even index: opening, the next odd one its closing character.
constexpr std::uint32_t paired_characters[] = { 0x0028, 0x0029, 0x003C, 0x003E, 0x005B, 0x005D, 0x007B, 0x007D, 0x00AB,
    0x00BB, 0x2018, 0x2019, 0x201C, 0x201D, 0x2039, 0x203A, 0x3008, 0x3009, 0x300A, 0x300B, 0x300C, 0x300D, 0x300E,
    0x300F, 0x3010, 0x3011, 0x3014, 0x3015, 0x3016, 0x3017, 0x3018, 0x3019, 0x301A, 0x301B };
static_assert(std::size(paired_characters) == 34, "17 pairs");

// The pair indices of the 7-bit characters, -1 for the unpaired ones.
constexpr std::array<std::int8_t, 0x80> ascii_pair_indices = [] {
    std::array<std::int8_t, 0x80> indices {};
    for (auto& index : indices)
        index = -1;
    for (std::size_t i = 0; i < std::size(paired_characters) && paired_characters[i] < 0x80; ++i)
        indices[paired_characters[i]] = static_cast<std::int8_t>(i);
    return indices;
}();

bool same_script(std::int32_t a, std::int32_t b)
{
    return a <= USCRIPT_INHERITED || b <= USCRIPT_INHERITED || a == b;
}

// Code points below this have their script read from a table made once from
// ICU's answers: the alphabets with their punctuation and symbols, which
// every layout looks up character by character.
constexpr std::uint32_t tabled_code_points = 0x3000;
constexpr std::uint8_t script_not_tabled = 0xFF;

std::int32_t icu_script(std::uint32_t code_point)
{
    UErrorCode error = U_ZERO_ERROR;
    return uscript_getScript(static_cast<UChar32>(code_point), &error);
}

std::int32_t script_of(std::uint32_t code_point)
{
    static const std::array<std::uint8_t, tabled_code_points> scripts = [] {
        std::array<std::uint8_t, tabled_code_points> made {};
        for (std::uint32_t c = 0; c < tabled_code_points; ++c) {
            const std::int32_t script = icu_script(c);
            made[c] = script >= 0 && script < script_not_tabled ? static_cast<std::uint8_t>(script) : script_not_tabled;
        }
        return made;
    }();
    if (code_point < tabled_code_points && scripts[code_point] != script_not_tabled)
        return scripts[code_point];
    return icu_script(code_point);
}

} // namespace

std::int32_t ScriptRun::pair_index(std::uint32_t code_point)
{
    if (code_point < 0x80)
        return ascii_pair_indices[code_point];
    // Past the Latin-1 pairs only the quotation marks and the CJK brackets.
    if ((code_point > 0xBB && code_point < 0x2018) || (code_point > 0x203A && code_point < 0x3008)
        || code_point > 0x301B)
        return -1;
    const auto* end = std::end(paired_characters);
    const auto* found = std::lower_bound(std::begin(paired_characters), end, code_point);
    return found != end && *found == code_point ? static_cast<std::int32_t>(found - std::begin(paired_characters)) : -1;
}

ScriptRun::ScriptRun(const char16_t* chars, std::int32_t start, std::int32_t length)
    : text_limit_(start + std::max<std::int32_t>(length, 0))
    , text_(chars)
    , run_start_(start)
    , run_end_(start)
{
    if (text_ == nullptr)
        text_limit_ = start;
}

void ScriptRun::push(std::int32_t pair_index, std::int32_t script_code, std::int32_t& fix_up_mark)
{
    if (stack_top_ == stack_size - 1) {
        // Full: the oldest entry goes, every depth moves down by one.
        stack_base_ = (stack_base_ + 1) % stack_size;
        --stack_top_;
        fix_up_mark = std::max(fix_up_mark - 1, -1);
    }
    ++stack_top_;
    at(stack_top_) = { pair_index, script_code };
}

bool ScriptRun::next()
{
    if (run_end_ >= text_limit_)
        return false;
    run_script_ = USCRIPT_COMMON;
    std::int32_t fix_up_mark = stack_top_;
    for (run_start_ = run_end_; run_end_ < text_limit_; ++run_end_) {
        const char16_t high = text_[run_end_];
        std::uint32_t code_point = high;
        if (high >= 0xD800 && high <= 0xDBFF && run_end_ < text_limit_ - 1) {
            const char16_t low = text_[run_end_ + 1];
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code_point = (high - 0xD800u) * 0x400u + (low - 0xDC00u) + 0x10000u;
                ++run_end_;
            }
        }
        std::int32_t script = script_of(code_point);
        const std::int32_t pair = pair_index(code_point);
        const bool closing = pair >= 0 && (pair & 1) != 0;
        if (pair >= 0 && !closing) {
            push(pair, run_script_, fix_up_mark);
        } else if (closing && stack_top_ >= 0) {
            while (stack_top_ >= 0 && at(stack_top_).pair_index != pair - 1)
                --stack_top_;
            fix_up_mark = std::min(fix_up_mark, stack_top_);
            if (stack_top_ >= 0)
                script = at(stack_top_).script_code;
        }
        if (!same_script(run_script_, script)) {
            // A run that breaks on a surrogate pair ends before its high
            // surrogate.
            if (code_point >= 0x10000)
                --run_end_;
            break;
        }
        if (run_script_ <= USCRIPT_INHERITED && script > USCRIPT_INHERITED) {
            run_script_ = script;
            // Opening characters pushed before the script was known take it.
            while (fix_up_mark < stack_top_)
                at(++fix_up_mark).script_code = run_script_;
        }
        if (closing && stack_top_ >= 0) {
            --stack_top_;
            // The mark never goes below the empty stack.
            fix_up_mark = std::max(fix_up_mark - 1, -1);
        }
    }
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
