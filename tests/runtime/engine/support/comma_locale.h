#pragma once

#include <string>

// Compiles the locale <input>.UTF-8 ("de_DE", say) with localedef into the
// test locales' folder, unless the build compiled it there, and points LOCPATH
// at the folder: machines rarely have foreign locales installed. Answers
// false (with the reason) when localedef is unavailable.
bool make_test_locale(const char* input, std::string& why_not);

// The German locale (decimal comma) of make_test_locale, checked to load and
// to print a decimal comma. Made once per process.
bool make_comma_locale(std::string& why_not);

// Runs the checks with the comma locale as the process locale while another
// thread keeps switching the process locale between it and "C".
void run_under_switching_comma_locale(void (*checks)());
