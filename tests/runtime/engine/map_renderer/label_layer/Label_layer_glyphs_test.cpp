// Labels along lines through their label layouts: made from the render
// position's placements, following new placements and text changes; other
// labels and symbols left alone.

#include "label_layer_fixture.h"

#include "labeling/engine/Label_layout.h"
#include "labeling/engine/Render_position_2D_.h"
#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/symbols/Text_symbol.h"

namespace Label_layer_glyphs_test {

using namespace label_layer_fixture;

struct Glyph_layer : Label_layer_test
{
    std::int32_t add(const std::string& text, std::vector<Lb::Glyph_placement> placements)
    {
        Lb::Render_position_2D_ position;
        position.set_point({ 10, 20 });
        position.set_follows_line(!placements.empty());
        position.set_glyph_placements(std::move(placements));
        return layer->add_label(text, *label_class, position);
    }
    std::shared_ptr<Mr::Text_symbol> symbol(std::int32_t id) const
    {
        return std::dynamic_pointer_cast<Mr::Text_symbol>(layer->graphic(id)->symbol());
    }
    std::shared_ptr<const Mr::Label_layout> label_layout(std::int32_t id) const
    {
        return std::dynamic_pointer_cast<const Mr::Label_layout>(symbol(id)->layout());
    }

    std::shared_ptr<Lb::Label_class_> label_class = carrier_class();
};

TEST_F(Glyph_layer, a_label_along_a_line_draws_through_a_label_layout_of_its_placements)
{
    const std::vector<Lb::Glyph_placement> first { { 0, 0, 1, 0 }, { 8, 1, 0.8, 0.6 } };
    const std::int32_t id = add("ab", first);
    ASSERT_NE(id, -1);
    const auto layout = label_layout(id);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->glyph_placements(), first);
    EXPECT_EQ(layer->graphic(id)->angle(), 0) << "the glyphs carry their own turn";

    // New placements: a new layout over the same text layout; the class's
    // own symbol is not touched.
    const std::vector<Lb::Glyph_placement> second { { 0, 0, 0, 1 }, { 0, 8, 0, 1 } };
    layer->set_label_glyphs(id, second);
    const auto moved = label_layout(id);
    ASSERT_TRUE(moved);
    EXPECT_NE(moved, layout);
    EXPECT_EQ(moved->glyph_placements(), second);
    EXPECT_EQ(moved->glyph_metrics(), layout->glyph_metrics());
    EXPECT_EQ(layout->glyph_placements(), first);
    const auto& carrier = dynamic_cast<const Carrier_symbol&>(*label_class->symbol());
    EXPECT_EQ(dynamic_cast<const Mr::Label_layout*>(carrier.text->layout().get()), nullptr);

    // A new text drops the symbol's layout; the label keeps one along the
    // line, with the text's own layout, until the engine's placements come.
    layer->set_label_text(id, "\u00e9t\u00e9");
    const auto renamed = label_layout(id);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(symbol(id)->text(), "\u00e9t\u00e9");
    EXPECT_EQ(renamed->glyph_placements(), second);
    EXPECT_EQ(renamed->glyph_metrics(), Mr::Text_layout::complex_instance());
}

TEST_F(Glyph_layer, straight_labels_keep_their_texts_layout_and_ignore_placements)
{
    const std::int32_t id = add("ab", {});
    ASSERT_NE(id, -1);
    EXPECT_EQ(label_layout(id), nullptr);
    layer->set_label_glyphs(id, { { 0, 0, 1, 0 } });
    EXPECT_EQ(label_layout(id), nullptr);
    layer->set_label_text(id, "cd");
    EXPECT_EQ(label_layout(id), nullptr);
    EXPECT_EQ(symbol(id)->text(), "cd");
}

} // namespace Label_layer_glyphs_test
