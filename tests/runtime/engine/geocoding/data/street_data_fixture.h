#pragma once

// Generated street locators opened and read back against the tables they
// were written from.

#include "geocoding/data/Data_manager_impl.h"
#include "support/reference_locator_writer.h"

#include <memory>
#include <string>
#include <vector>

namespace geocoding_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

std::shared_ptr<Geocoding::Data_manager_impl> open_street_locator(const std::string& path);

// Walks `ids` through a record cursor of the manager and checks every field
// text and the shape against the table the file was written from (an empty
// coded text has no key and reads as no text).
void expect_records_read_back(
    Geocoding::Data_manager& manager, const Reference_table& table, const std::vector<std::uint32_t>& ids);

} // namespace geocoding_test
