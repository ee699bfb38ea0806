// Data runner: the case file holds "attributes", an attribute JSON object,
// and optionally "schema", attribute names with their type codes. The
// attributes are read, written and read again with the same schema: the two
// maps must be equal, and Python's json module (the oracle) must parse the
// written text. Prints the written text.

#include "common/json/JSON_parser.h"
#include "json_case_runner.h"
#include "map_renderer/graphic/attributes_json.h"

#include <iostream>
#include <string>

namespace Common = Vexa_runtimecore::Common;
namespace Mr = Vexa_runtimecore::Map_renderer;

namespace {

// The case's attributes text and schema.
void read_case(const std::string& text, std::string& attributes, Mr::Attribute_schema& schema)
{
    Common::JSON_parser parser(text);
    parser.next_token();
    for (auto token = parser.next_token(); token == Common::JSON_token::field_name; token = parser.next_token()) {
        const std::string key = parser.current_string();
        parser.next_token();
        if (key == "attributes") {
            attributes = parser.current_value_text();
        } else if (key == "schema") {
            for (auto name = parser.next_token(); name == Common::JSON_token::field_name; name = parser.next_token()) {
                const std::string field = parser.current_string();
                parser.next_token();
                schema[field] = parser.current_int32();
            }
        } else {
            parser.skip_children();
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return run_json_case(argc, argv, [](const std::string& text) {
        std::string attributes;
        Mr::Attribute_schema schema;
        read_case(text, attributes, schema);
        const auto first = Mr::parse_attributes_json(attributes, schema);
        if (first.empty()) {
            std::cerr << "the case reads as no attributes\n";
            return false;
        }
        const std::string written = Mr::attributes_to_json(first);
        std::cout << written << '\n';
        const auto second = Mr::parse_attributes_json(written, schema);
        if (first != second) {
            std::cerr << "the attributes read back differ:\n" << Mr::attributes_to_json(second) << '\n';
            return false;
        }
        if (!python_parses_json(written)) {
            std::cerr << "Python's json module refuses the written text\n";
            return false;
        }
        return true;
    });
}
