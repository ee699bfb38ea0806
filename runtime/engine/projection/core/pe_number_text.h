#pragma once

// Numbers in object text: one shortest exact form, "." as the decimal mark
// whatever the process locale.

// Room a buffer of pe_number_to_text needs.
constexpr int PE_NUMBER_TEXT_SIZE = 80;

// 6378137 gives "6378137.0", 1e-10 "1e-010", infinities "Inf", NaN "NaN".
// Gives the buffer (null for a null buffer).
char* pe_number_to_text(char* buffer, double value);
// Leading blanks, sign, digits, exponent; trailing text ignored; null or
// empty text gives 0.0.
double pe_number_from_text(const char* text);
