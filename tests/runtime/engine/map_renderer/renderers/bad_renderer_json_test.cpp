// Renderer JSON that services and files get wrong: every case file cut at
// every length, deep nesting, huge numbers and bytes that are no UTF-8 end
// in a renderer, none or an engine error.

#include "common/errors/Exception.h"
#include "map_renderer/renderers/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace bad_renderer_json_test {

namespace Common = Vexa_runtimecore::Common;
using Vexa_runtimecore::Map_renderer::Renderer;

// Reads and, when a renderer comes of it, writes; false when anything but an
// engine error escapes.
bool ends_cleanly(const std::string& text)
{
    try {
        const auto renderer = Renderer::create_from_json_text(text);
        if (renderer)
            renderer->clone()->write_json();
    } catch (const Common::Exception&) {
    } catch (...) {
        return false;
    }
    return true;
}

TEST(Bad_renderer_json, every_case_cut_short_ends_cleanly)
{
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(RENDERER_JSON_CASE_DIR)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        const std::string text = content.str();
        for (std::size_t length = 0; length < text.size(); ++length)
            EXPECT_TRUE(ends_cleanly(text.substr(0, length))) << entry.path() << " cut at " << length;
        ++cases;
    }
    EXPECT_GT(cases, 0);
}

TEST(Bad_renderer_json, nesting_numbers_and_bytes_end_cleanly)
{
    const std::string deep(200000, '[');
    const std::string deep_objects = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += R"({"a":)";
        return text;
    }();
    for (const std::string& text : std::initializer_list<std::string> {
             R"({"type":"simple","x":)" + deep,
             R"({"x":)" + deep_objects,
             R"({"type":"uniqueValue","field1":"F","uniqueValueInfos":[{"value":)" + std::string(400, '9') + "}]}",
             R"({"type":"classBreaks","minValue":1e999999,"classBreakInfos":[{"classMaxValue":-1e999999}]})",
             std::string(R"({"type":"simple","label":")") + "\xff\xfe\xc3" + R"("})",
             std::string("{\"type\":\"uniqueValue\",\"field1\":\"\xc3\x28\",\"uniqueValueInfos\":[{\"value\":"
                         "\"\xed\xa0\x80\"}]}"),
             R"({"type":"simple","symbol":{"type":"vexaSMS","size":1e308,"outline":)" + deep,
             R"({"type":{"nested":"simple"}})",
         })
        EXPECT_TRUE(ends_cleanly(text)) << text.substr(0, 80);
}

} // namespace bad_renderer_json_test
