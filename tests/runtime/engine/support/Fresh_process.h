#pragma once

// Cases that read process-wide state at its load value (a first-use latch,
// a cache, a file read once per process) begin with
//
//     if (run_in_fresh_process())
//         return;
//
// The call runs the case again in a new run of the test executable, limited
// to that case, and turns its outcome into this one's; in that run it
// returns false and the case goes on. So such a case passes in any order
// and whatever ran before it in the same process.
bool run_in_fresh_process();
