// Graphics of 2D maps: defaults, copies that share neither symbol nor
// geometry, assignment between graphics and their attribute JSON.

#include "map_renderer/graphic/Graphic_2D.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Graphic_2D_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Graphic_2D;
using Mr::Variant;

// A graphic of another class, which a 2D graphic cannot take over.
class Other_graphic : public Mr::Graphic
{
public:
    // The overrides only pass the value on to the base class, and clone gives null. The class
    // exists to be a Graphic that is no Graphic_2D, for the assignment test below.
    void set_symbol(std::shared_ptr<Mr::Symbol> symbol) override { store_symbol(std::move(symbol)); }
    void set_alpha(std::uint8_t alpha) override { store_alpha(alpha); }
    void set_visible(bool visible) override { store_visible(visible); }
    void set_labels_visible(bool visible) override { store_labels_visible(visible); }
    std::string attributes_to_json() const override { return {}; }
    std::shared_ptr<Graphic> clone() const override { return nullptr; }
    void set_draw_order(std::int32_t draw_order) override { store_draw_order(draw_order); }
};

// Gives the properties it sets values unlike those a new graphic starts with, such as id 7 against
// -1 and alpha 128 against 255. A copy that forgot one of them would therefore show the default
// and fail. Angle, scale and scale dependence are left alone.
std::shared_ptr<Mr::Graphic> marker_graphic()
{
    auto point = std::make_shared<Geometry::Point>(3, 4);
    auto graphic = Graphic_2D::create(Mr::create_symbol(Mr::Symbol_type::simple_marker), point);
    graphic->set_attribute("Name", Variant("first"));
    graphic->set_id(7);
    graphic->set_draw_order(2);
    graphic->set_alpha(128);
    graphic->set_visible(false);
    graphic->set_labels_visible(false);
    graphic->set_selected(true);
    graphic->set_text_a("a");
    graphic->set_text_b("b");
    return graphic;
}

TEST(Graphic_2D, new_graphics_have_the_defaults)
{
    // Without arguments there is neither symbol nor geometry, so both pointers are null, and the
    // empty attribute map is written as an empty object, not as empty text.
    const auto graphic = Graphic_2D::create();
    EXPECT_EQ(graphic->id(), -1);
    EXPECT_EQ(graphic->draw_order(), 0);
    EXPECT_TRUE(graphic->visible());
    EXPECT_TRUE(graphic->labels_visible());
    EXPECT_FALSE(graphic->selected());
    EXPECT_FALSE(graphic->scale_dependent());
    EXPECT_EQ(graphic->alpha(), 255);
    EXPECT_EQ(graphic->angle(), 0);
    EXPECT_EQ(graphic->scale(), 1);
    EXPECT_EQ(graphic->symbol(), nullptr);
    EXPECT_EQ(graphic->geometry(), nullptr);
    EXPECT_EQ(graphic->attributes_to_json(), "{}");

    // Comparing shared pointers compares addresses, so these checks show that create keeps the
    // very objects it is given. Only clone and assign make copies.
    const auto point = std::make_shared<Geometry::Point>(1, 2);
    const auto symbol = Mr::create_symbol(Mr::Symbol_type::simple_marker);
    const auto made = Graphic_2D::create(symbol, point);
    EXPECT_EQ(made->symbol(), symbol);
    EXPECT_EQ(made->geometry(), point);
}

TEST(Graphic_2D, clones_share_neither_symbol_nor_geometry)
{
    // The source is kept beside the copy so that the checks can tell equal contents from shared
    // objects.
    const auto graphic = marker_graphic();
    const auto copy = graphic->clone();
    EXPECT_EQ(copy->id(), 7);
    EXPECT_EQ(copy->draw_order(), 2);
    EXPECT_EQ(copy->alpha(), 128);
    EXPECT_FALSE(copy->visible());
    EXPECT_FALSE(copy->labels_visible());
    EXPECT_TRUE(copy->selected());
    EXPECT_EQ(copy->text_a(), "a");
    EXPECT_EQ(copy->text_b(), "b");
    // The addresses must differ while the written JSON is the same: a separate symbol with equal
    // contents.
    EXPECT_NE(copy->symbol(), graphic->symbol());
    EXPECT_EQ(copy->symbol()->write_json(), graphic->symbol()->write_json());
    // A fatal check, because the lines below dereference the geometry.
    ASSERT_NE(copy->geometry(), nullptr);
    EXPECT_NE(copy->geometry(), graphic->geometry());
    // The unchecked cast holds because marker_graphic always builds its geometry as a Point, at
    // (3, 4).
    EXPECT_EQ(static_cast<const Geometry::Point&>(*copy->geometry()).get_xy().x, 3);
    EXPECT_EQ(copy->attributes_to_json(), R"({"Name":"first"})");
    // The copy's attributes are its own.
    copy->set_attribute("Name", Variant("second"));
    // The copy now says "second"; a shared attribute map would show that here as well.
    EXPECT_EQ(graphic->attribute("Name"), Variant("first"));
}

TEST(Graphic_2D, assignment_takes_over_another_2d_graphic_only)
{
    const auto source = marker_graphic();
    auto target = Graphic_2D::create();
    // The reference names the same object as target, seen as a Graphic_2D so that assign can be
    // called on it. Effects of assign are then read through either name.
    auto& target_2d = static_cast<Graphic_2D&>(*target);
    target_2d.assign(*source);
    EXPECT_EQ(target->id(), 7);
    EXPECT_EQ(target->attributes_to_json(), R"({"Name":"first"})");
    // Assignment copies the symbol as clone does, so source and target can be changed separately
    // afterwards.
    EXPECT_NE(target->symbol(), source->symbol());

    const auto symbol = target->symbol();
    // Assigning a graphic to itself must change nothing. Since assignment otherwise puts a new
    // symbol in place, an unchanged address shows that the copying was skipped.
    target_2d.assign(*target);
    EXPECT_EQ(target->symbol(), symbol);

    Other_graphic other;
    other.set_attribute("kept", Variant(1.0));
    // Caught by hand instead of with EXPECT_THROW, because the code and the message are checked
    // too. FAIL leaves the test at once if nothing was thrown.
    try {
        target_2d.assign(other);
        FAIL() << "no exception";
    } catch (const Common::Invalid_argument_exception& error) {
        EXPECT_EQ(error.code(), 3);
        EXPECT_EQ(error.message(), "Invalid assignment between different class instances.");
    }
    // The refused assignment leaves the target with the id and symbol it took from source, so the
    // class is checked before these are touched.
    EXPECT_EQ(target->id(), 7);
    EXPECT_EQ(target->symbol(), symbol);
}

// Many names read at once give what each read by itself gives, absent ones
// and names that begin alike included.
TEST(Graphic_2D, attributes_read_at_once_are_those_read_one_by_one)
{
    // The stored names include the empty one, a name that is the start of another ("A" and "AB"),
    // both cases of a letter and a two-byte UTF-8 name.
    auto graphic = Graphic_2D::create();
    for (const char* name : { "", "A", "AB", "B", "b", "\xc3\xa9", "Z" })
        graphic->set_attribute(name, Variant(std::string("value of ") + name));
    // The keys are the question and the values the answer: read_attributes fills in the map it is
    // given. Each value starts as 1.0, which no attribute holds, so an entry left untouched fails
    // the comparison below.
    std::map<std::string, Variant> wanted;
    for (const char* name : { "", "AA", "AB", "Ab", "b", "ba", "\xc3\xa9", "\xc3\xa8", "ZZ", "a" })
        wanted.emplace(name, Variant(1.0));
    graphic->read_attributes(wanted);
    for (const auto& [name, value] : wanted)
        EXPECT_EQ(value, graphic->attribute(name)) << name;
    // Fixed expectations beside the comparison, so that both ways of reading cannot agree on a
    // wrong answer. "AA" sorts between the stored "A" and "AB" and must match neither.
    EXPECT_EQ(wanted.at("AB").string_value(), "value of AB");
    EXPECT_TRUE(wanted.at("AA") == Variant());

    // A graphic without attributes gives the empty value for every name.
    Graphic_2D::create()->read_attributes(wanted);
    // The map still held the answers of the first read, such as "value of AB", so these must have
    // been overwritten, not just left alone.
    for (const auto& [name, value] : wanted)
        EXPECT_TRUE(value == Variant()) << name;
}

TEST(Graphic_2D, graphics_read_and_write_their_attributes_as_json)
{
    auto graphic = Graphic_2D::create();
    // The null stays as an attribute of its own and is written back; it does not remove the name.
    graphic->set_attributes_from_json(R"({"a":1,"b":"x","c":null,"d":2.5})", {});
    EXPECT_EQ(graphic->attributes_to_json(), R"({"a":1,"b":"x","c":null,"d":2.5})");
    // The new text replaces all earlier attributes, so "a" to "d" are gone. The value is the
    // largest 32-bit unsigned number, which a signed 32-bit integer could not hold.
    graphic->set_attributes_from_json(R"({"u":4294967295})", { { "u", Variant::type_uint32 } });
    EXPECT_EQ(graphic->attributes_to_json(), R"({"u":4294967295})");
}

} // namespace Graphic_2D_test
