#pragma once

#include <memory>
#include <string_view>

namespace Vexa_runtimecore::Geocoding {

class Compound_file_storage;

// The locator data file (".lox") at the path, opened: the first step of the
// data manager. Fails as Compound_file_storage::open does.
std::shared_ptr<Compound_file_storage> open_container(std::string_view utf8_path);

} // namespace Vexa_runtimecore::Geocoding
