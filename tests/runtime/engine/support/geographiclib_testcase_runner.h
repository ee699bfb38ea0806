#pragma once

#include "support/geographiclib_testcases.h"

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

// One quantity a runner compares with a row of the table: how far off it is
// and how far off it may be.
struct Geographiclib_testcase_check
{
    const char* name;
    double error;
    double tolerance;
};

// The main of a runner over the "testcases" table of the file named on the
// command line: check maps a row (lat1, lon1, azi1, lat2, lon2, azi2, s12, ...)
// to its checks. Prints each failing check and "N passed, M failed"; returns 1
// when a case failed, 2 on a wrong command line or a file with no table.
template <typename Check>
int run_geographiclib_testcases(int argc, char** argv, Check check)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1]);
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<double> numbers = geographiclib_testcase_numbers(text.str());
    const int columns = geographiclib_testcase_columns;
    if (numbers.empty() || numbers.size() % columns != 0) {
        std::fprintf(stderr, "%s: no table of %d columns\n", argv[1], columns);
        return 2;
    }
    int passed = 0;
    int failed = 0;
    for (std::size_t row = 0; row < numbers.size() / columns; ++row) {
        bool ok = true;
        for (const Geographiclib_testcase_check& c : check(&numbers[row * columns])) {
            // Written so that a NaN error fails.
            if (!(c.error <= c.tolerance)) {
                std::printf("case %zu: %s off by %.3g (tolerance %.3g)\n", row, c.name, c.error, c.tolerance);
                ok = false;
            }
        }
        ok ? ++passed : ++failed;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
