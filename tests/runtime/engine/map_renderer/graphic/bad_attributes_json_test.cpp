// Attribute JSON that services get wrong: every case file cut at every
// length, deep nesting, huge numbers and bytes that are no UTF-8 end in
// attributes or an engine error, with and without a schema.

#include "common/errors/Exception.h"
#include "common/json/JSON_exception.h"
#include "map_renderer/graphic/attributes_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace bad_attributes_json_test {

namespace Common = Vexa_runtimecore::Common;
namespace Mr = Vexa_runtimecore::Map_renderer;

bool ends_cleanly(const std::string& text)
{
    Mr::Attribute_schema every_type;
    for (std::int32_t code = 0; code <= 16; ++code)
        every_type[std::string(1, static_cast<char>('a' + code))] = code;
    for (const Mr::Attribute_schema& schema : { Mr::Attribute_schema(), every_type }) {
        try {
            Mr::attributes_to_json(Mr::parse_attributes_json(text, schema));
        } catch (const Common::Exception&) {
        } catch (...) {
            return false;
        }
    }
    return true;
}

TEST(Bad_attributes_json, every_case_cut_short_ends_cleanly)
{
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ATTRIBUTE_JSON_CASE_DIR)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        const std::string text = content.str();
        // The attributes object of the case, as a service would send it.
        const std::string attributes = text.substr(text.find(R"("attributes":)") + 13);
        for (std::size_t length = 0; length < attributes.size(); ++length)
            EXPECT_TRUE(ends_cleanly(attributes.substr(0, length))) << entry.path() << " cut at " << length;
        ++cases;
    }
    EXPECT_GT(cases, 0);
}

TEST(Bad_attributes_json, nesting_numbers_and_bytes_end_cleanly)
{
    for (const std::string& text : std::initializer_list<std::string> {
             R"({"a":)" + std::string(200000, '['),
             R"({"z":)" + std::string(200000, '[') + std::string(200000, ']') + "}",
             R"({"d":)" + std::string(400, '9') + R"(,"g":1e999999,"h":-1e999999,"f":1e300})",
             R"({"b":18446744073709551616,"h":-9223372036854775809,"c":99999999999,"d":"1e999999"})",
             std::string("{\"a\":\"\xff\xfe\",\"\xc3\x28\":1,\"m\":\"\xed\xa0\x80\"}"),
             R"({"m":"not-a-uuid","a":"x"})",
             R"({"a":NaN,"f":NaN,"k":{}})",
         })
        EXPECT_TRUE(ends_cleanly(text)) << text.substr(0, 80);
    // Bytes that are no UTF-8 are the reader's refusal, not a value.
    EXPECT_THROW(Mr::parse_attributes_json(std::string("{\"x\":\"\xff\"}"), {}), Common::JSON_exception);
}

} // namespace bad_attributes_json_test
