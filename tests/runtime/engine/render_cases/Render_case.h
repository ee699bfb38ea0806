#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Common {
class JSON_array;
class JSON_object;
class JSON_value;
} // namespace Vexa_runtimecore::Common

namespace Render_cases {

// A case the runner cannot run: the reason is printed after the file name.
class Case_error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How far a rendering may stray from its expected image: every interior
// pixel (uniform 3 × 3 neighbourhood in the expected image) by `interior` per
// channel, and at most `edge_share` of the other pixels by more than `edge`.
struct Tolerance
{
    int interior = 0;
    int edge = 2;
    double edge_share = 0.05;
};

// The members every kind shares, read and checked, with the document for
// the kind's own members.
struct Render_case
{
    std::string file;
    std::string folder;
    std::string kind;
    std::string name; // the case folder's name
    std::string description;
    int width = 0;
    int height = 0;
    double dpi = 96;
    std::array<double, 4> view {}; // xmin, ymin, xmax, ymax
    std::array<std::uint8_t, 4> background {}; // straight RGBA
    bool antialias = true;
    std::string path = "canvas";
    Tolerance tolerance;
    std::shared_ptr<Vexa_runtimecore::Common::JSON_object> reference;
    std::shared_ptr<Vexa_runtimecore::Common::JSON_object> document;

    // The kind's member, or null when the case leaves it out.
    std::shared_ptr<Vexa_runtimecore::Common::JSON_value> member(const std::string& name) const;
};

// Numbers of a JSON array of exactly `count` numbers; Case_error otherwise.
std::vector<double> numbers_of(
    const Vexa_runtimecore::Common::JSON_value& value, std::size_t count, const std::string& what);
double number_of(const Vexa_runtimecore::Common::JSON_value& value, const std::string& what);
// The value as an array, an object or a text; Case_error naming `what`
// otherwise.
const Vexa_runtimecore::Common::JSON_array& json_array_of(
    const Vexa_runtimecore::Common::JSON_value& value, const std::string& what);
const Vexa_runtimecore::Common::JSON_object& json_object_of(
    const Vexa_runtimecore::Common::JSON_value& value, const std::string& what);
const std::string& json_text_of(const Vexa_runtimecore::Common::JSON_value& value, const std::string& what);
// A straight RGBA colour: an array of four numbers in 0...255.
std::array<std::uint8_t, 4> rgba_of(const Vexa_runtimecore::Common::JSON_value& value, const std::string& what);

} // namespace Render_cases
