#pragma once

#include <string>

// Whether Python's json module (the oracle) parses the text as one JSON
// document, refusing NaN and the infinities.
bool python_parses_json(const std::string& text);
