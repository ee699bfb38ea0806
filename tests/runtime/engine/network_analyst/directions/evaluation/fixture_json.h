#pragma once

// Reading the directions' JSON fixtures: members that may be missing,
// numbers and objects checked as they are read, and whole files.

#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fixture_json {

namespace Common = Vexa_runtimecore::Common;

using Object = std::shared_ptr<Common::JSON_object>;
using Array = std::shared_ptr<Common::JSON_array>;

bool has(const Common::JSON_object& object, const std::string& name);
// An empty array when the member is missing.
Array optional_array(const Common::JSON_object& object, const std::string& name);
double number(const std::shared_ptr<Common::JSON_value>& value);
Object object_at(const Common::JSON_array& array, std::size_t k);
// The numbers of an array, as integers, and the strings of an array.
std::vector<std::int32_t> integers(const Common::JSON_array& array);
std::vector<std::string> texts(const Common::JSON_array& array);
std::string file_text(const std::string& path);

} // namespace fixture_json
