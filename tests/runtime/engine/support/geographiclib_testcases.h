#pragma once

#include <cstdlib>
#include <string>
#include <vector>

// The numbers of the "testcases" table of a C++ source of the geodesy peer's
// test suite (rows of lat1, lon1, azi1, lat2, lon2, azi2, s12 and five
// quantities more, in degrees and metres): empty when the text has none.
inline std::vector<double> geographiclib_testcase_numbers(const std::string& text)
{
    std::vector<double> numbers;
    const std::size_t name = text.find("testcases[");
    if (name == std::string::npos)
        return numbers;
    const std::size_t open = text.find('{', name);
    const std::size_t close = text.find("};", open);
    if (open == std::string::npos || close == std::string::npos)
        return numbers;
    const char* p = text.c_str() + open;
    const char* end = text.c_str() + close;
    while (p < end) {
        if (*p == '-' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* after = nullptr;
            numbers.push_back(std::strtod(p, &after));
            p = after;
        } else {
            ++p;
        }
    }
    return numbers;
}

constexpr int geographiclib_testcase_columns = 12;
