/*
 * Turns parsed JSON into the plain values that the route fixtures are built from, and reads the
 * fixture text itself. Values of the wrong kind are refused with std::invalid_argument that quotes
 * the value, so a mistake in a fixture stops the load where it is read. The list readers go
 * through the same checks and return nothing when one entry fails.
 */
#include "network_analyst/directions/evaluation/fixture_json.h"

#include "common/json/JSON_number.h"
#include "common/json/JSON_string.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fixture_json {

bool has(const Common::JSON_object& object, const std::string& name)
{
    // The search answers the object's size for a name it doesn't find.
    return object.children().find(name) != object.size();
}

Array optional_array(const Common::JSON_object& object, const std::string& name)
{
    // The result can be looped over without a check for a missing member.
    return has(object, name) ? object.get_array(name) : std::make_shared<Common::JSON_array>();
}

double number(const std::shared_ptr<Common::JSON_value>& value)
{
    const auto* found = dynamic_cast<const Common::JSON_number*>(value.get());
    if (!found)
        throw std::invalid_argument("route fixture: a number expected, not " + value->to_string());
    return found->get_double();
}

Object object_at(const Common::JSON_array& array, std::size_t k)
{
    auto found = std::dynamic_pointer_cast<Common::JSON_object>(array.get_value(k));
    if (!found)
        throw std::invalid_argument("route fixture: an object expected, not " + array.get_value(k)->to_string());
    return found;
}

std::vector<std::int32_t> integers(const Common::JSON_array& array)
{
    std::vector<std::int32_t> out;
    // The cast cuts fractions toward zero, so 2.7 is read as 2.
    for (std::size_t k = 0; k < array.size(); ++k)
        out.push_back(static_cast<std::int32_t>(number(array.get_value(k))));
    return out;
}

std::vector<std::string> texts(const Common::JSON_array& array)
{
    std::vector<std::string> out;
    for (std::size_t k = 0; k < array.size(); ++k) {
        const auto* text = dynamic_cast<const Common::JSON_string*>(array.get_value(k).get());
        if (!text)
            throw std::invalid_argument("route fixture: a text expected, not " + array.get_value(k)->to_string());
        out.push_back(text->value());
    }
    return out;
}

std::string file_text(const std::string& path)
{
    // Binary mode keeps the bytes as they are in the file, line ends included.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::invalid_argument("route fixture: cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace fixture_json
