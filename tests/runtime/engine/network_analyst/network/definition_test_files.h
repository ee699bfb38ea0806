#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The XML fixtures of the definition tests, in the data folder the build
// names.
inline std::string definition_file(const std::string& name)
{
    return std::string(NETWORK_DEFINITIONS_DATA) + "/" + name;
}

inline std::string read_definition_file(const std::string& name)
{
    std::ifstream in(definition_file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
