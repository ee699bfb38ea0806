#pragma once

// The C library's allocator, replaced in this test binary so a test can make
// one chosen allocation fail and see what is still held afterwards.
namespace failing_malloc {

// From now on the n-th allocation (1-based) returns null; the others are
// served and tracked until freed.
void arm(long n);
// Stops failing and tracking; true when the chosen allocation was reached.
bool disarm();
// The tracked allocations not yet freed.
int live();

} // namespace failing_malloc
