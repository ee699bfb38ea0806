// What every renderer shares: rotation by an attribute, the bracketed
// rotation expression, the field prefix rule and the renderer JSON factory.

#include "map_renderer/renderers/Renderer.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/renderers/Class_breaks_renderer.h"
#include "map_renderer/renderers/Simple_renderer.h"
#include "renderer_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Renderer_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Renderer;
using Mr::Variant;

// A simple renderer is enough, since rotation is common to the kinds. Setting a malformed
// expression throws, so this helper is for well-formed ones; the bracket error test builds its
// renderer itself.
std::shared_ptr<Renderer> rotating(const std::string& type, const std::string& expression)
{
    auto renderer = Renderer::create(Renderer::simple);
    renderer->set_rotation_type(type);
    renderer->set_rotation_expression(expression);
    return renderer;
}

TEST(Renderer, rotation_follows_the_first_bracketed_field)
{
    // Arithmetic angles become 90 minus the value, brought into 0 to 360: 30 gives 60, and 120
    // gives -30 and so 330. Geographic angles are just brought into that range: -90 gives 270 and
    // 450 gives 90.
    const struct
    {
        const char* type;
        Variant value;
        float angle;
    } cases[] = {
        { "arithmetic", Variant(30.0), 60 },
        { "arithmetic", Variant(120.0), 330 },
        { "arithmetic", Variant(0.0), 90 },
        { "geographic", Variant(-90.0), 270 },
        { "geographic", Variant(450.0), 90 },
        { "geographic", Variant(540.0), 180 },
        { "geographic", Variant("45"), 45 },
        { "Arithmetic", Variant(10), 10 }, // only the exact word turns arithmetic
        // A null converts to 0: arithmetic turns it to 90.
        { "arithmetic", Variant(Variant::Null {}), 90 },
        // A text that is no number leaves the symbol unturned instead of
        // failing the drawing.
        { "geographic", Variant("n/a"), 0 },
        { "arithmetic", Variant("n/a"), 0 },
    };
    for (const auto& c : cases) {
        // The expression is not evaluated as a sum. The graphic has no "Other" attribute, and the
        // angle still comes from "Heading" alone.
        const auto renderer = rotating(c.type, "[Heading] + [Other]");
        const auto graphic = graphic_with({ { "Heading", c.value } });
        // The expected angles are whole numbers that a float holds exactly, so plain equality is
        // enough.
        EXPECT_EQ(renderer->rotation_for_graphic(graphic.get()), c.angle) << c.type << " " << c.value.to_string();
    }
    const auto renderer = rotating("arithmetic", "[Heading]");
    // Graphic attributes are matched by exact case, so "heading" does not answer "[Heading]". A
    // missing attribute gives 0, whereas a null one under "arithmetic" gives 90.
    const auto without = graphic_with({ { "heading", Variant(30.0) } });
    EXPECT_EQ(renderer->rotation_for_graphic(without.get()), 0);
    EXPECT_EQ(renderer->rotation_for_graphic(nullptr), 0);
    EXPECT_EQ(rotating("arithmetic", "")->rotation_for_graphic(without.get()), 0);
}

TEST(Renderer, rotation_of_rows_reads_the_field_in_any_case)
{
    // Row fields are found in any case, unlike graphic attributes: "[HEADING]" reads the column
    // "heading".
    const auto renderer = rotating("arithmetic", "[HEADING]");
    Gdb::Row_values row;
    row["heading"] = Gdb::Row_value(30.0);
    EXPECT_EQ(renderer->rotation_for_row(row), 60);
    row["heading"] = Gdb::Row_value(std::int32_t(120));
    EXPECT_EQ(renderer->rotation_for_row(row), 330);
    // A null column leaves the symbol unturned. This differs from a null graphic attribute, which
    // converts to 0 and is then turned to 90.
    row["heading"].set_null();
    EXPECT_EQ(renderer->rotation_for_row(row), 0);
    row["heading"] = Gdb::Row_value("n/a");
    EXPECT_EQ(renderer->rotation_for_row(row), 0);
    EXPECT_EQ(renderer->rotation_for_row(Gdb::Row_values()), 0);
}

TEST(Renderer, rotation_expressions_list_their_bracketed_names)
{
    const struct
    {
        const char* expression;
        std::vector<std::string> fields;
    } cases[] = {
        { "[A] + [B]", { "A", "B" } },
        { "[]", { "" } },
        { "A]", {} },
        { "", {} },
        { "360 - [Angle]", { "Angle" } },
    };
    // Empty brackets still count as one field with an empty name, while a closing bracket that was
    // never opened is ignored without an error.
    for (const auto& c : cases)
        EXPECT_EQ(rotating("geographic", c.expression)->rotation_fields(), c.fields) << c.expression;

    std::vector<std::string> required;
    // Every bracketed name is requested from the data, in the order written, although the rotation
    // itself uses the first.
    rotating("geographic", "[A] + [B]")->add_required_fields(required);
    EXPECT_EQ(required, (std::vector<std::string> { "A", "B" }));
}

TEST(Renderer, bracket_errors_leave_no_rotation_field)
{
    const struct
    {
        const char* expression;
        const char* message;
    } cases[] = {
        { "[A] + [B", "There is no closing bracket to match the opening bracket of the renderer rotation expression." },
        { "[A] + [[B]", "the renderer rotation expression is missing a closing bracket." },
    };
    for (const auto& c : cases) {
        // The renderer is created outside the try block because its state after the exception is
        // part of what is checked.
        auto renderer = Renderer::create(Renderer::simple);
        try {
            renderer->set_rotation_expression(c.expression);
            ADD_FAILURE() << "no exception for " << c.expression;
        } catch (const Common::Internal_error_exception& error) {
            EXPECT_EQ(error.code(), 19);
            EXPECT_EQ(error.message(), c.message);
        }
        // The text is stored even though parsing it failed, so the getter returns the malformed
        // expression unchanged.
        EXPECT_EQ(renderer->rotation_expression(), c.expression);
        // The field read before the error does not turn anything.
        EXPECT_TRUE(renderer->rotation_fields().empty());
        const auto graphic = graphic_with({ { "A", Variant(45.0) } });
        // The value 45 would turn the symbol by 45 under either rotation type, as 90 - 45 is also
        // 45. A result of 0 therefore shows that "A" was dropped.
        EXPECT_EQ(renderer->rotation_for_graphic(graphic.get()), 0);
    }
}

TEST(Renderer, fields_match_by_prefix_ignoring_case)
{
    const auto renderer = rotating("geographic", "[HeadingX]");
    // The argument is the prefix and the renderer's field is the longer name. A longer argument
    // such as "HeadingXY" or one from the middle such as "eading" does not match.
    EXPECT_TRUE(renderer->uses_field("head"));
    EXPECT_TRUE(renderer->uses_field("HEADINGX"));
    EXPECT_TRUE(renderer->uses_field(""));
    EXPECT_FALSE(renderer->uses_field("HeadingXY"));
    EXPECT_FALSE(renderer->uses_field("eading"));
    EXPECT_TRUE(renderer->uses_any_field({ "other", "heading" }));
    EXPECT_FALSE(renderer->uses_any_field({ "other" }));

    const auto short_field = rotating("geographic", "[He]");
    // The rule does not work the other way round: "He" begins "Head", but the argument is longer
    // than the field.
    EXPECT_FALSE(short_field->uses_field("Head"));
    // The empty prefix matches any existing field, as above, but a renderer with no field at all
    // still answers false.
    EXPECT_FALSE(Renderer::create(Renderer::simple)->uses_field(""));
}

// The text "no error" is returned when create() succeeds, so an unexpected success shows up as a
// readable mismatch.
std::string invalid_type_message(int kind)
{
    try {
        Renderer::create(kind);
    } catch (const Common::Invalid_argument_exception& error) {
        return error.message();
    }
    return "no error";
}

TEST(Renderer, create_makes_the_kinds_built_here)
{
    EXPECT_EQ(Renderer::create(1)->kind(), 1);
    EXPECT_EQ(Renderer::create(2)->kind(), 2);
    EXPECT_EQ(Renderer::create(3)->kind(), 3);
    // An unsupported number throws, while an unknown type name in JSON gives a null pointer.
    // Callers have to handle both.
    for (const int kind : { 0, 4, 5, 6, -1 })
        EXPECT_EQ(invalid_type_message(kind), "Invalid renderer type.") << kind;
}

TEST(Renderer, the_factory_finds_the_type_anywhere)
{
    // "type" comes last here, so the factory has to look through the whole object before it knows
    // which renderer to make, and then read the members from the start.
    const auto renderer = Renderer::create_from_json_text(
        R"({"field":"Pop","minValue":0,"classBreakInfos":[{"classMaxValue":10}],"type":"classBreaks"})");
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->kind(), Renderer::class_breaks);
    const auto& breaks = static_cast<const Mr::Class_breaks_renderer&>(*renderer);
    EXPECT_EQ(breaks.field(), "Pop");
    EXPECT_EQ(breaks.min_value(), 0);
    // The JSON gives no tolerance, so this is the default value.
    EXPECT_DOUBLE_EQ(breaks.tolerance(), 1e-6);

    // None of these throws: a missing or null type, a wrong case, "temporal" and text that is not
    // an object all give null.
    for (const char* text : { R"({"field":"a"})", R"({"type":null})", R"({"type":"Simple"})", R"({"type":"temporal"})",
             "[1]", "42", R"("simple")" })
        EXPECT_EQ(Renderer::create_from_json_text(text), nullptr) << text;

    // Back at the object start: the caller may read it otherwise.
    Common::JSON_parser parser(R"({"a":{"type":"simple"},"type":"unknown"})");
    // The inner "type" belongs to a nested object and must not be taken for the renderer's own.
    // Offset 1 is just past the opening brace, so the parser is back where it began.
    EXPECT_EQ(Renderer::create_from_json(parser), nullptr);
    EXPECT_EQ(parser.current_token(), Common::JSON_token::start_object);
    EXPECT_EQ(parser.current_offset(), 1u);
}

TEST(Renderer, copies_parse_the_expression_again_and_start_unchanged)
{
    auto renderer = Renderer::create(Renderer::simple);
    renderer->set_rotation_type("arithmetic");
    renderer->set_rotation_expression("[A]");
    // The flag is set explicitly so that the false expected from the copy cannot be a value merely
    // carried over.
    renderer->set_changed(true);
    const auto copy = renderer->clone();
    EXPECT_FALSE(copy->changed());
    // The type is set as a word but read back as a number; 1 stands for "arithmetic".
    EXPECT_EQ(copy->rotation_type(), 1);
    EXPECT_EQ(copy->rotation_fields(), std::vector<std::string> { "A" });
}

} // namespace Renderer_test
