#pragma once

#include <memory>

namespace Vexa_runtimecore::Geocoding {

class Section_reader;
class Virtual_value;
class Virtual_value_method;
struct Configuration_loading;

// Value expressions nest through method arguments; deeper ones are refused
// as malformed rather than read on an ever deeper stack.
constexpr int max_expression_depth = 64;

// One value expression: a constant, a data column or the record's shape, a
// method over arguments, the input, a component or a search.
std::unique_ptr<Virtual_value> read_value_expression(
    Section_reader& reader, Configuration_loading& loading, int depth = 0);
// A method invocation: none when its present byte is 0; otherwise the method
// is made by name, bound and kept among the configuration's bindings.
std::unique_ptr<Virtual_value_method> read_method_invocation(
    Section_reader& reader, Configuration_loading& loading, int depth = 0);
// A method name and its own parameters, made and bound (the reverse
// definitions' methods, which take no arguments).
std::shared_ptr<class Plugin_method> read_bound_method(Section_reader& reader, Configuration_loading& loading);

} // namespace Vexa_runtimecore::Geocoding
