#pragma once

#include "cim_rasterizer/model/Boxed_layer.h"
#include "cim_rasterizer/model/Symbol_layer.h"
#include "cim_rasterizer/model/Text_style.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Cim_rasterizer {

class Symbol;

// Writes its text at or along the geometry, with the glyphs filled by a
// polygon symbol.
class Text_layer : public Symbol_layer, public Boxed_layer
{
public:
    enum Flag : std::uint32_t { bold = 1, italic = 2, underline = 4, strikethrough = 8, anti_aliased = 16 };
    enum Text_case : int { normal = 0, lower_case = 1, all_caps = 2 };
    enum Text_direction : int { ltr = 0, rtl = 1 };

    std::unique_ptr<Symbol_layer> new_instance() const override { return std::make_unique<Text_layer>(); }
    std::shared_ptr<Symbol_layer> new_shared_instance() const override { return std::make_shared<Text_layer>(); }
    // Throws "not a text layer".
    void copy_to(Symbol_layer& target) const override;
    int layer_type() const override { return Symbol_layer::text; }

    const std::string& get_font_style_name() const { return fontStyleName_; }
    // "Bold", "Italic" and "Bold Italic" (exact case) set their flags; no
    // name clears one.
    void set_font_style_name(std::string name);
    const std::shared_ptr<Symbol>& get_symbol() const { return symbol_; }
    // Stores the symbol and derives the text and outline colours from it.
    void set_symbol(std::shared_ptr<Symbol> symbol);
    double get_height() const { return height_; }
    // Also the font size.
    void set_height(double height);
    // Codes 0 to 3 (left, center, right, justify); others change nothing.
    void set_horizontal_alignment(int code);
    // The format's codes 0 top, 1 center, 2 baseline, 3 bottom; others
    // change nothing.
    void set_vertical_alignment(int code);
    void set_strikethrough(bool on) { set_flag(strikethrough, on); }
    void set_underline(bool on) { set_flag(underline, on); }

    std::string primitive_name;
    std::string text;
    int textCase = normal;
    int textDirection = ltr;
    double letterWidth = 100;
    double lineGap = 0;
    double wordSpacing = 0;
    double letterSpacing = 0;
    double xOffset = 0;
    double yOffset = 0;
    double angle = 0;
    std::string fontFamilyName;
    // The size text drawing uses: 15 until a height is set.
    float font_size = 15;
    std::uint32_t text_flags = anti_aliased;
    Text_style style;

private:
    void set_flag(std::uint32_t flag, bool on) { text_flags = on ? text_flags | flag : text_flags & ~flag; }

    std::string fontStyleName_;
    std::shared_ptr<Symbol> symbol_;
    double height_ = 10;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
