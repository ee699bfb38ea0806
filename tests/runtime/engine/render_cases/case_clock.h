#pragma once

#include <cstdint>

namespace Render_cases {

// The graphics clock of a case: while one lives, Performance_counter reads a
// time that only the case moves, so animations end the same way on every run.
// The clocks of one case share that time.
class Case_clock
{
public:
    explicit Case_clock(std::int64_t start_microseconds);
    ~Case_clock();
    Case_clock(const Case_clock&) = delete;
    Case_clock& operator=(const Case_clock&) = delete;

    void advance_microseconds(std::int64_t microseconds) const;
};

} // namespace Render_cases
