#pragma once

#include <functional>
#include <string>

// What the JSON data runners share: the case file named last on the command
// line, checked by `check` (false: the case fails, after the check said
// why on the standard error stream). Engine and standard exceptions fail
// the case with their text. Answers the process's exit code: 0 passed,
// 1 failed, 2 without a case file.
int run_json_case(int argc, char** argv, const std::function<bool(const std::string& text)>& check);

// Whether the Python program given as `script` exits with 0 when it reads
// the text on its standard input.
bool python_accepts(const char* script, const std::string& text);

// Whether Python's json module (the oracle) parses the text as one JSON
// document, refusing NaN and the infinities.
bool python_parses_json(const std::string& text);
