#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace geodatabase_test {

// The standard output of a shell command and its exit status.
inline std::string run_tool(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    status = pclose(pipe);
    return output;
}

// The standard output of a shell command; a failing command fails the test.
inline std::string run_tool(const std::string& command)
{
    int status = 0;
    std::string output = run_tool(command, status);
    EXPECT_EQ(status, 0) << command;
    return output;
}

// What the sqlite3 program at tool prints for the SQL on the file; the SQL
// goes through a script beside the file, so no shell quoting touches it.
inline std::string run_sqlite_script(const std::string& tool, const std::filesystem::path& file, const std::string& sql)
{
    const std::filesystem::path script = file.string() + ".sql";
    std::ofstream(script) << sql;
    return run_tool(tool + " -batch '" + file.string() + "' < '" + script.string() + "'");
}

inline std::vector<std::string> output_lines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

} // namespace geodatabase_test
