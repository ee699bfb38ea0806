// Data runner: the case file holds "attributes", an attribute JSON object,
// and optionally "schema", attribute names with their type codes. The
// attributes are read, written and read again with the same schema: the two
// maps must be equal, and Python's json module (the oracle) must parse the
// written text. Prints the written text.

#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/graphic/attributes_json.h"
#include "python_json.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace Common = Vexa_runtimecore::Common;
namespace Mr = Vexa_runtimecore::Map_renderer;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <case.json>\n";
        return 2;
    }
    std::ifstream file(argv[argc - 1], std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    try {
        Common::JSON_parser parser(content.str());
        parser.next_token();
        std::string attributes;
        Mr::Attribute_schema schema;
        for (auto token = parser.next_token(); token == Common::JSON_token::field_name; token = parser.next_token()) {
            const std::string key = parser.current_string();
            parser.next_token();
            if (key == "attributes") {
                attributes = parser.current_value_text();
            } else if (key == "schema") {
                for (auto name = parser.next_token(); name == Common::JSON_token::field_name;
                     name = parser.next_token()) {
                    const std::string field = parser.current_string();
                    parser.next_token();
                    schema[field] = parser.current_int32();
                }
            } else {
                parser.skip_children();
            }
        }
        const auto first = Mr::parse_attributes_json(attributes, schema);
        if (first.empty()) {
            std::cerr << "the case reads as no attributes\n";
            return 1;
        }
        const std::string text = Mr::attributes_to_json(first);
        std::cout << text << '\n';
        const auto second = Mr::parse_attributes_json(text, schema);
        if (first != second) {
            std::cerr << "the attributes read back differ:\n" << Mr::attributes_to_json(second) << '\n';
            return 1;
        }
        if (!python_parses_json(text)) {
            std::cerr << "Python's json module refuses the written text\n";
            return 1;
        }
    } catch (const Common::Exception& error) {
        std::cerr << argv[argc - 1] << ": " << error.what() << " " << error.message() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << argv[argc - 1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
