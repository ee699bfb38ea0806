#pragma once

#include "geocoding/common/Plain_file.h"
#include "geocoding/storage/Bit_stream.h"
#include "support/Bit_writer.h"
#include "support/Locator_data_writer.h"

#include <memory>
#include <string>

// A bit stream over a real file in the test's temporary folder holding `bytes`.
inline std::shared_ptr<Vexa_runtimecore::Geocoding::Bit_stream> bit_stream_over(
    const std::string& bytes, const std::string& file_name = "bits.bin")
{
    auto file = Vexa_runtimecore::Geocoding::Plain_file::open(write_temporary_file(file_name, bytes));
    return std::make_shared<Vexa_runtimecore::Geocoding::Bit_stream>(file, bytes.size());
}

inline std::shared_ptr<Vexa_runtimecore::Geocoding::Bit_stream> bit_stream_over(const Bit_writer& writer)
{
    return bit_stream_over(writer.words());
}
