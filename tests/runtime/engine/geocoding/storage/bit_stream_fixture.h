#pragma once

#include "geocoding/common/Plain_file.h"
#include "geocoding/storage/Bit_stream.h"
#include "support/Bit_writer.h"
#include "support/Locator_data_writer.h"

#include <memory>
#include <string>

// A bit stream over a new file in the test's temporary folder holding
// `bytes`; every call writes a file of its own, so streams never share one.
inline std::shared_ptr<Vexa_runtimecore::Geocoding::Bit_stream> bit_stream_over(const std::string& bytes)
{
    static int files = 0;
    const std::string name = "bits" + std::to_string(++files) + ".bin";
    auto file = Vexa_runtimecore::Geocoding::Plain_file::open(write_temporary_file(name, bytes));
    return std::make_shared<Vexa_runtimecore::Geocoding::Bit_stream>(file, bytes.size());
}

inline std::shared_ptr<Vexa_runtimecore::Geocoding::Bit_stream> bit_stream_over(const Bit_writer& writer)
{
    return bit_stream_over(writer.words());
}
