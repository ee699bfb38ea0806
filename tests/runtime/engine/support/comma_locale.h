#pragma once

#include <string>

// A German locale (decimal comma) compiled with localedef into a scratch
// LOCPATH: machines rarely have one installed. Made once per process.
// Answers false (with the reason) when localedef is unavailable.
bool make_comma_locale(std::string& why_not);

// Runs the checks with the comma locale as the process locale while another
// thread keeps switching the process locale between it and "C".
void run_under_switching_comma_locale(void (*checks)());
