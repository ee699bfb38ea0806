#pragma once

#include "geocoding/storage/Bit_stream.h"

#include <memory>
#include <string>

namespace geocoding_test {

// A bit stream over `part`, stored as the entry `name` of a locator data
// file that the writer puts into the test's temporary folder.
std::shared_ptr<Vexa_runtimecore::Geocoding::Bit_stream> part_stream(const std::string& name, const std::string& part);

} // namespace geocoding_test
