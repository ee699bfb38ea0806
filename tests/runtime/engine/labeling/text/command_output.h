#pragma once

#include <string>

namespace labeling_text_support {

// What the shell command writes to standard output; empty when it cannot
// run.
std::string command_output(const std::string& command);

// The file of the face fontconfig's fc-match picks for the family.
std::string matched_font_file(const std::string& family);

// The text quoted for the shell.
std::string shell_quoted(const std::string& text);

} // namespace labeling_text_support
