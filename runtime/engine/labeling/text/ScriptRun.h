#pragma once

#include <unicode/uobject.h>

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// Cuts text into runs of one script. Characters of the common and inherited
// scripts join the run around them; a closing paired character (a
// parenthesis, bracket or quotation mark) takes the script of its opening
// one. The text is not owned.
class ScriptRun : public icu::UObject
{
public:
    static constexpr int stack_size = 128;

    ScriptRun(const char16_t* chars, std::int32_t start, std::int32_t length);

    // Advances to the next run; false at the end of the text.
    bool next();
    std::int32_t getScriptStart() const { return run_start_; }
    std::int32_t getScriptEnd() const { return run_end_; }
    std::int32_t getScriptCode() const { return run_script_; }

    // The index of a paired character in the table (even opening, odd
    // closing), -1 for any other.
    static std::int32_t pair_index(std::uint32_t code_point);

private:
    struct Open_pair
    {
        std::int32_t pair_index = 0;
        std::int32_t script_code = 0;
    };

    // The stack holds the last 128 opening characters: a push on a full stack
    // drops the oldest. Depths run from -1 (empty) to 127.
    Open_pair& at(std::int32_t depth) { return stack_[(stack_base_ + depth) % stack_size]; }
    void push(std::int32_t pair_index, std::int32_t script_code, std::int32_t& fix_up_mark);

    std::int32_t text_limit_;
    const char16_t* text_;
    std::int32_t run_start_;
    std::int32_t run_end_;
    std::int32_t run_script_ = -1;
    Open_pair stack_[stack_size];
    std::int32_t stack_base_ = 0;
    std::int32_t stack_top_ = -1;
};

} // namespace Vexa_runtimecore::Map_renderer
