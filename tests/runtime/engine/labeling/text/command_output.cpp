/*
 * Runs shell commands through popen and gathers their standard output until the pipe ends. The
 * font look-up quotes its family name before joining it to the command line.
 */
#include "command_output.h"

#include <cstdio>
#include <memory>

namespace labeling_text_support {

std::string command_output(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    pclose(pipe);
    return output;
}

std::string shell_quoted(const std::string& text)
{
    std::string quoted = "'";
    // A single quote closes the quoted text, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string matched_font_file(const std::string& family)
{
    return command_output("fc-match -f '%{file}' " + shell_quoted(family));
}

} // namespace labeling_text_support
