/*
 * Forwards a text symbol's properties to the Text_symbol_impl held by the base class, so no
 * property is stored here. Getters fetch the implementation with impl_as and setters with
 * own_impl_as; both test the pointer, because a TextSymbol can be built from any Symbol. With a
 * null pointer a getter answers a fixed fallback and a setter does nothing. Text_symbol_impl has
 * fallbacks of its own for a missing engine symbol, and the two sets must stay equal so that both
 * kinds of empty symbol read alike.
 */
#include "symbology/TextSymbol.h"

#include "symbology/Text_symbol_impl.h"

namespace VexaRuntimeQt {

// The implementation's constructor applies the public defaults to the new engine symbol, so none
// are set here.
TextSymbol::TextSymbol()
    : MarkerSymbol(new Text_symbol_impl())
{ }

TextSymbol::TextSymbol(Symbol_impl* impl)
    : MarkerSymbol(impl)
{ }

// Accepts a symbol of another class without a check or an error; the mismatch is left to the null
// tests in the getters and setters.
TextSymbol::TextSymbol(const Symbol& other)
    : MarkerSymbol(other)
{ }

QString TextSymbol::text() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    // A null QString, the same answer Text_symbol_impl::text() gives without an engine symbol.
    return impl ? impl->text() : QString();
}

void TextSymbol::setText(const QString& text)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_text(text);
}

float TextSymbol::size() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    // Uses the implementation's constant, so a change to the default size reaches this fallback as
    // well.
    return impl ? impl->size() : Text_symbol_impl::default_size;
}

void TextSymbol::setSize(float size)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_size(size);
}

QColor TextSymbol::textColor() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    // Opaque black is written out here and again in Text_symbol_impl (its constructor and
    // text_color()); change them together.
    return impl ? impl->text_color() : QColor(0, 0, 0, 255);
}

void TextSymbol::setTextColor(const QColor& color)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_text_color(color);
}

QString TextSymbol::fontFamily() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    return impl ? impl->font_family() : QString();
}

void TextSymbol::setFontFamily(const QString& family)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_font_family(family);
}

bool TextSymbol::bold() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    return impl ? impl->bold() : false;
}

void TextSymbol::setBold(bool bold)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_bold(bold);
}

bool TextSymbol::italic() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    return impl ? impl->italic() : false;
}

void TextSymbol::setItalic(bool italic)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_italic(italic);
}

bool TextSymbol::underline() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    return impl ? impl->underline() : false;
}

void TextSymbol::setUnderline(bool underline)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_underline(underline);
}

bool TextSymbol::strikeThrough() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    return impl ? impl->strike_through() : false;
}

void TextSymbol::setStrikeThrough(bool strikeThrough)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_strike_through(strikeThrough);
}

bool TextSymbol::antiAliased() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    // False agrees with a new symbol, whose constructor switches anti-aliasing off.
    return impl ? impl->anti_aliased() : false;
}

void TextSymbol::setAntiAliased(bool antiAliased)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_anti_aliased(antiAliased);
}

float TextSymbol::textOutlineWidth() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    return impl ? impl->text_outline_width() : 0.0f;
}

void TextSymbol::setTextOutlineWidth(float width)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_text_outline_width(width);
}

QColor TextSymbol::textOutlineColor() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    // A default QColor is invalid, which lets a caller tell "no symbol" from a real colour such as
    // black.
    return impl ? impl->text_outline_color() : QColor();
}

void TextSymbol::setTextOutlineColor(const QColor& color)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_text_outline_color(color);
}

QColor TextSymbol::backgroundColor() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    return impl ? impl->background_color() : QColor();
}

void TextSymbol::setBackgroundColor(const QColor& color)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_background_color(color);
}

bool TextSymbol::rightToLeft() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    return impl ? impl->right_to_left() : false;
}

void TextSymbol::setRightToLeft(bool rightToLeft)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_right_to_left(rightToLeft);
}

HorizontalAlignment TextSymbol::horizontalAlignment() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    // The implementation works in plain int. Its getter answers 0 to 3 or the default 1, so the
    // cast yields a named enumerator.
    return static_cast<HorizontalAlignment>(
        impl ? impl->horizontal_alignment() : Text_symbol_impl::default_horizontal_alignment);
}

void TextSymbol::setHorizontalAlignment(HorizontalAlignment alignment)
{
    // The enumerator converts to int and the range check happens in the implementation: a value
    // cast from 7 is dropped there and the former alignment stays.
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_horizontal_alignment(alignment);
}

VerticalAlignment TextSymbol::verticalAlignment() const
{
    const auto* impl = impl_as<Text_symbol_impl>();
    // The same 0 to 3 guarantee holds here, but the numbers mean other things: 0 is Bottom and 2
    // is Top, where the horizontal codes have Left and Right.
    return static_cast<VerticalAlignment>(
        impl ? impl->vertical_alignment() : Text_symbol_impl::default_vertical_alignment);
}

void TextSymbol::setVerticalAlignment(VerticalAlignment alignment)
{
    if (auto* impl = own_impl_as<Text_symbol_impl>())
        impl->set_vertical_alignment(alignment);
}

} // namespace VexaRuntimeQt
