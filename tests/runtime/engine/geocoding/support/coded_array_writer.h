#pragma once

#include "Bit_writer.h"
#include "Value_coder_writer.h"

#include <cstdint>
#include <string>
#include <vector>

// The coded arrays of the locator data, written for the readers to decode.
// Values are given before the coder's multiplier.
void write_coded_uint32_array(
    Bit_writer& out, const std::vector<std::uint32_t>& values, const Value_coder_writer::Options& options = {});
void write_coded_uint64_array(
    Bit_writer& out, const std::vector<std::uint64_t>& values, const Value_coder_writer::Options& options = {});

// Texts without U+000A or U+0000; each is ended by U+000A when its index is
// odd and by U+0000 when it is even. Dictionary-coded when `compressed`.
void write_coded_text_array(Bit_writer& out, const std::vector<std::u16string>& texts, bool compressed);
