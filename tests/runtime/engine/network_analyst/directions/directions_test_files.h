#pragma once

// Reading the directions' test files: whole texts, and the message a failing
// fixture expects.

#include "common/json/JSON_parser.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace directions_test {

inline std::string file_text(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a data file of tests/data, without blank and comment lines.
inline std::vector<std::string> data_lines(const std::filesystem::path& path)
{
    std::istringstream text(file_text(path));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line)) {
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    }
    return lines;
}

// The "expect" member of a fixture; a fixture whose top level is no object
// expects the start message.
inline std::string expected_message(const std::string& document)
{
    Vexa_runtimecore::Common::JSON_parser parser(document);
    if (parser.next_token() != Vexa_runtimecore::Common::JSON_token::start_object)
        return "Start object not found ";
    while (parser.next_token() == Vexa_runtimecore::Common::JSON_token::field_name) {
        const bool expect = parser.current_string() == "expect";
        parser.next_token();
        if (expect)
            return parser.current_string();
        parser.skip_children();
    }
    return "(no expect member)";
}

} // namespace directions_test
