// The unique value renderer: keys of one to three fields, the floating
// tolerance, the default symbol and its JSON read and written.

#include "map_renderer/renderers/Unique_value_renderer.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "renderer_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

namespace Unique_value_renderer_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Renderer;
using Mr::Unique_value_renderer;
using Mr::Variant;

// The checks here are not fatal, because a function that returns a value cannot use the ASSERT
// macros. Callers test for null before going on. A renderer of another kind also ends up null
// through the cast.
std::shared_ptr<Unique_value_renderer> read(const std::string& text)
{
    auto renderer = std::dynamic_pointer_cast<Unique_value_renderer>(Renderer::create_from_json_text(text));
    EXPECT_NE(renderer, nullptr) << text;
    return renderer;
}

TEST(Unique_value_renderer, values_split_at_the_delimiter_of_the_same_text)
{
    // The delimiter follows the values in this text, so splitting has to wait until the whole
    // object has been read. The number given to fill() is the red value that red_of() returns,
    // which tells the symbols apart.
    const auto renderer = read(R"({"type":"uniqueValue","uniqueValueInfos":[{"value":"A|B","symbol":)" + fill(1)
        + R"(},{"value":"A|B","symbol":)" + fill(2) + R"(}],"field2":"Second","field1":"First",)"
        + R"("fieldDelimiter":"|","defaultSymbol":)" + fill(9) + "}");
    ASSERT_NE(renderer, nullptr);
    // The fields keep the order in which their members appear, so "field2" comes first here. The
    // parts of a value are matched against this order.
    EXPECT_EQ(renderer->fields(), (std::vector<std::string> { "Second", "First" }));
    std::vector<Mr::Unique_value_info> infos;
    renderer->value_infos(infos);
    // Both infos have the key "A|B", so one of them remains.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].values, (std::vector<std::string> { "A", "B" }));
    // The first info of a key is kept.
    EXPECT_EQ(red_of(infos[0].symbol), 1);

    const auto graphic = graphic_with({ { "Second", Variant("A") }, { "First", Variant("B") } });
    EXPECT_EQ(red_of(renderer->symbol_for_graphic(graphic.get())), 1);
    // With the values swapped the key would be "B|A", which no info has, so the default symbol
    // with red 9 is drawn.
    const auto other = graphic_with({ { "Second", Variant("B") }, { "First", Variant("A") } });
    EXPECT_EQ(red_of(renderer->symbol_for_graphic(other.get())), 9);
}

TEST(Unique_value_renderer, numbers_are_read_as_their_text_and_written_as_strings)
{
    // No delimiter is given, so the comma applies. Numbers and booleans are turned into text as
    // they are read, and a number keeps six significant digits: 1234567.5 becomes "1.23457e+06".
    const auto renderer = read(R"({"type":"uniqueValue","field1":"F","uniqueValueInfos":[)"
                               R"({"value":12},{"value":1.5},{"value":1234567.5},{"value":true},{"value":"a,,b"}]})");
    ASSERT_NE(renderer, nullptr);
    std::vector<Mr::Unique_value_info> infos;
    renderer->value_infos(infos);
    std::vector<std::string> keys;
    for (const auto& info : infos)
        keys.push_back(renderer->make_key(info.values));
    // Byte order of the keys, not the order read.
    EXPECT_EQ(keys, (std::vector<std::string> { "1.23457e+06", "1.5", "12", "a,,b", "true" }));
    // The empty piece between the two commas is kept, which gives "a", "" and "b". The renderer
    // has one field, but the number of parts is not cut down to that.
    EXPECT_EQ(infos[3].values.size(), 3u);
    // The numbers and the boolean are written as quoted strings, so reading this text again gives
    // the same keys.
    EXPECT_EQ(renderer->write_json(),
        R"({"type":"uniqueValue","field1":"F","fieldDelimiter":",","uniqueValueInfos":[)"
        R"({"value":"1.23457e+06","label":"","description":""},{"value":"1.5","label":"","description":""},)"
        R"({"value":"12","label":"","description":""},{"value":"a,,b","label":"","description":""},)"
        R"({"value":"true","label":"","description":""}]})");
}

TEST(Unique_value_renderer, graphics_match_by_key_or_within_the_shown_precision)
{
    const auto renderer = read(R"({"type":"uniqueValue","field1":"F","defaultSymbol":)" + fill(9)
        + R"(,"uniqueValueInfos":[{"value":"2.5","symbol":)" + fill(1) + R"(},{"value":"<Null>","symbol":)" + fill(2)
        + R"(},{"value":"7","symbol":)" + fill(3) + "}]}");
    ASSERT_NE(renderer, nullptr);
    // The default symbol has red 9, so a 9 means that no info matched. The tolerance of 1e-6
    // accepts 2.5000004, which is off by 4e-7, and rejects 2.50001, which is off by 1e-5.
    const struct
    {
        Mr::Attribute_map attributes;
        int red;
    } cases[] = {
        { { { "F", Variant(2.5) } }, 1 }, { { { "F", Variant(2.5000004) } }, 1 }, { { { "F", Variant(2.50001) } }, 9 },
        { { { "F", Variant(2.5f) } }, 1 }, { { { "F", Variant(std::int32_t(7)) } }, 3 },
        { { { "F", Variant(std::int64_t(7)) } }, 3 }, { { { "F", Variant("7") } }, 3 },
        { { { "F", Variant(7.0) } }, 3 }, // no key "7.000000", but within 1e-6 of 7
        { {}, 2 }, // a missing attribute is <Null>
        { { { "F", Variant(Variant::Unknown {}) } }, 2 },
        { { { "F", Variant(Variant::Null {}) } }, 9 }, // a null one is not
        { { { "f", Variant("7") } }, 2 }, // names are case-sensitive
    };
    int index = 0;
    for (const auto& c : cases)
        EXPECT_EQ(red_of(renderer->symbol_for_graphic(graphic_with(c.attributes).get())), c.red) << index++;
    // A null graphic gets no symbol at all, not even the default one.
    EXPECT_EQ(renderer->symbol_for_graphic(nullptr), nullptr);
}

TEST(Unique_value_renderer, floating_values_take_the_first_matching_info_in_key_order)
{
    // "b,2.5" and "b,02.5" differ as text but mean the same number, so both can match one floating
    // value and the key order has to decide.
    const auto renderer = read(R"({"type":"uniqueValue","field1":"Kind","field2":"Size","defaultSymbol":)" + fill(9)
        + R"(,"uniqueValueInfos":[{"value":"b,2.5","symbol":)" + fill(1) + R"(},{"value":"b,02.5","symbol":)" + fill(2)
        + R"(},{"value":"a,2.5","symbol":)" + fill(3) + R"(},{"value":"b,nan","symbol":)" + fill(4) + "}]}");
    ASSERT_NE(renderer, nullptr);
    const auto second_floating = graphic_with({ { "Kind", Variant("b") }, { "Size", Variant(2.5000004) } });
    // "b,02.5" comes before "b,2.5" in key order; both are within 1e-6.
    EXPECT_EQ(red_of(renderer->symbol_for_graphic(second_floating.get())), 2);
    // The tolerance applies to the floating part, while "Kind" must still match as text. The two
    // "b" infos are passed over although their size fits.
    const auto other_kind = graphic_with({ { "Kind", Variant("a") }, { "Size", Variant(2.5f) } });
    EXPECT_EQ(red_of(renderer->symbol_for_graphic(other_kind.get())), 3);
    // A NaN is within the tolerance of nothing, not even of the info whose text is "nan", so the
    // default symbol is drawn.
    const auto not_a_number = graphic_with({ { "Kind", Variant("b") }, { "Size", Variant(std::nan("")) } });
    EXPECT_EQ(red_of(renderer->symbol_for_graphic(not_a_number.get())), 9);

    // Infos are removed by their parts, not by a joined key. With "b,02.5" gone, the next match in
    // key order is "b,2.5", which has red 1.
    renderer->remove_value_info({ "b", "02.5" });
    EXPECT_EQ(red_of(renderer->symbol_for_graphic(second_floating.get())), 1);
    // The copy is taken between the two removals. It must go on finding "b,2.5" after the original
    // has lost it, which shows that the infos are not shared.
    const auto copy = renderer->clone();
    renderer->remove_value_info({ "b", "2.5" });
    EXPECT_EQ(red_of(renderer->symbol_for_graphic(second_floating.get())), 9);
    EXPECT_EQ(red_of(copy->symbol_for_graphic(second_floating.get())), 1);

    // An info with fewer parts than fields compares only its parts.
    auto short_symbol = Mr::create_symbol(Mr::Symbol_type::simple_fill);
    short_symbol->set_color(Mr::Color(5, 0, 0, 255));
    renderer->add_value_info({ { "c" }, short_symbol, "", "" });
    const auto short_info = graphic_with({ { "Kind", Variant("c") }, { "Size", Variant(7.0) } });
    EXPECT_EQ(red_of(renderer->symbol_for_graphic(short_info.get())), 5);
    // The short info still needs its one part to match. With "d" instead of "c" it does not apply,
    // and the default symbol is used.
    const auto three = graphic_with({ { "Kind", Variant("d") }, { "Size", Variant(7.0) } });
    EXPECT_EQ(red_of(renderer->symbol_for_graphic(three.get())), 9);
}

TEST(Unique_value_renderer, rows_match_by_their_values)
{
    const auto renderer = read(R"({"type":"uniqueValue","field1":"Kind","field2":"Size","defaultSymbol":)" + fill(9)
        + R"(,"uniqueValueInfos":[{"value":"a,3","symbol":)" + fill(1) + R"(},{"value":"<Null>,3","symbol":)" + fill(2)
        + "}]}");
    ASSERT_NE(renderer, nullptr);
    // These are the names of the table's columns. They differ in case both from the renderer's
    // "Kind" and "Size" and from the row's "SIZE", and must still be matched.
    const Renderer::Field_names fields { "kind", "size" };
    Gdb::Row_values row;
    row["kind"] = Gdb::Row_value("a");
    row["SIZE"] = Gdb::Row_value(std::int16_t(3));
    EXPECT_EQ(red_of(*renderer->symbol_for_row(row, fields)), 1);
    // A null column reads as "<Null>" in the key and so matches the second info. For graphics that
    // holds for a missing attribute, not for a null one.
    row["kind"].set_null();
    EXPECT_EQ(red_of(*renderer->symbol_for_row(row, fields)), 2);
    // A field the table lacks gives the default symbol.
    EXPECT_EQ(red_of(*renderer->symbol_for_row(row, { "kind" })), 9);
    // A date takes part in the key as its milliseconds with six decimals.
    const auto dated = read(R"({"type":"uniqueValue","field1":"When","defaultSymbol":)" + fill(9)
        + R"(,"uniqueValueInfos":[{"value":"86400000.000000","symbol":)" + fill(4) + "}]}");
    Gdb::Row_values day;
    day["when"] = Gdb::Row_value(Vexa_runtimecore::Common::Date_time(86400000));
    EXPECT_EQ(red_of(*dated->symbol_for_row(day, { "when" })), 4);
    // One millisecond more gives "86400001.000000", which no info has, so the default symbol is
    // used.
    day["when"] = Gdb::Row_value(Vexa_runtimecore::Common::Date_time(86400001));
    EXPECT_EQ(red_of(*dated->symbol_for_row(day, { "when" })), 9);

    // A GUID cannot take part in a key. This raises an exception instead of falling back to the
    // default symbol, so callers must be ready for it.
    row["kind"] = Gdb::Row_value(Gdb::Guid {});
    try {
        renderer->symbol_for_row(row, fields);
        ADD_FAILURE() << "no exception";
    } catch (const Common::Not_implemented_exception& error) {
        EXPECT_EQ(error.code(), 4);
        EXPECT_EQ(error.message(), "Geodatabase::Value_type default");
    }
}

TEST(Unique_value_renderer, fields_copies_and_setters)
{
    Unique_value_renderer renderer;
    renderer.set_fields({ "Type" });
    renderer.set_rotation_expression("[Angle]");
    EXPECT_TRUE(renderer.changed());
    // The prefix rule covers the value fields and the rotation fields alike: "TY" finds "Type" and
    // "ang" finds "Angle", while "Types" is longer than the field.
    EXPECT_TRUE(renderer.uses_field("TY"));
    EXPECT_TRUE(renderer.uses_field("ang"));
    EXPECT_FALSE(renderer.uses_field("Types"));
    EXPECT_TRUE(renderer.uses_any_field({}));
    std::vector<std::string> required;
    renderer.add_required_fields(required);
    // The value fields come first, followed by the fields of the rotation expression.
    EXPECT_EQ(required, (std::vector<std::string> { "Type", "Angle" }));

    // A simple renderer gives its default marker even for a null graphic, which makes it a short
    // way to get a symbol.
    const auto symbol = Renderer::create(Renderer::simple)->symbol_for_graphic(nullptr);
    renderer.add_value_info({ { "x" }, symbol, "", "" });
    renderer.set_default_symbol(symbol);
    const auto copy = std::static_pointer_cast<Unique_value_renderer>(renderer.clone());
    EXPECT_FALSE(copy->changed());
    // The copy has its own default symbol object, yet its JSON is equal to the original's.
    EXPECT_NE(copy->default_symbol(), symbol);
    EXPECT_EQ(copy->write_json(), renderer.write_json());
    renderer.remove_value_info({ "x" });
    std::vector<Mr::Unique_value_info> infos;
    // The list is empty after the removal, although the same symbol object is still held as the
    // default symbol.
    renderer.value_infos(infos);
    EXPECT_TRUE(infos.empty());

    EXPECT_THROW(renderer.from_json_text("[]"), Common::Invalid_argument_exception);
}

} // namespace Unique_value_renderer_test
