#pragma once

// The number of operator new calls in this test program so far: the program
// replaces the global allocation functions to count them.
long allocation_count();
