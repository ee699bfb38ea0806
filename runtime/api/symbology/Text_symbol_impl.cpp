/*
 * Translates between Qt types and an engine Text_symbol, which holds all the state. Each accessor
 * gets the engine symbol through text_symbol() and tests it for null: getters then answer a
 * default and setters do nothing. Strings cross as std::string, colours as packed values and
 * alignments as plain integers checked against the range 0 to 3. The style getters share one flag
 * test, while each style setter calls its own engine method.
 */
#include "symbology/Text_symbol_impl.h"

#include "symbology/SymbolType.h"
#include "symbology/packed_color.h"

#include "labeling/text/Font_description.h"
#include "map_renderer/symbols/Text_symbol.h"

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Color;
using Vexa_runtimecore::Map_renderer::Font_description;
using Vexa_runtimecore::Map_renderer::Text_symbol;

namespace {

// One range serves both alignments, since both enumerations run from 0 to 3: 3 passes as Justify
// or BaseLine, while -1 and 4 fail. A code added to either enumeration needs this bound changed
// too.
bool is_alignment(int alignment)
{
    return alignment >= 0 && alignment <= 3;
}

} // namespace

// The base class must receive the engine symbol first, because the setters in the body reach it
// through text_symbol() and would silently do nothing without it.
Text_symbol_impl::Text_symbol_impl()
    : Marker_symbol_impl(std::make_shared<Text_symbol>())
{
    set_size(default_size);
    set_text(QString());
    set_text_color(QColor(0, 0, 0, 255));
    // Passes the same range check as a caller's value, so a default constant outside 0 to 3 would
    // be ignored here and the engine's own alignment would stay.
    set_horizontal_alignment(default_horizontal_alignment);
    set_vertical_alignment(default_vertical_alignment);
    // The engine's own default draws anti-aliased; a public text symbol
    // starts with every style flag off and the caller turns on what it wants.
    set_anti_aliased(false);
}

// The symbol passes through engine_symbol_as before the base class stores it, so the other methods
// can ask for a Text_symbol.
Text_symbol_impl::Text_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
    : Marker_symbol_impl(engine_symbol_as<Text_symbol>(symbol))
{ }

// Null means there is no engine text symbol to work on; callers test the result before each use.
// The pointer is borrowed and must not be deleted.
Text_symbol* Text_symbol_impl::text_symbol() const
{
    return engine_as<Text_symbol>();
}

// An empty implementation has no engine symbol to tell its kind, so it names the text type itself;
// otherwise the base class decides.
int Text_symbol_impl::type() const
{
    return is_empty() ? SymbolTypeTextSymbol : Symbol_impl::type();
}

// Wraps a cloned engine symbol, so later edits to the clone do not write to this one's engine
// symbol. The caller receives a new object.
Symbol_impl* Text_symbol_impl::clone() const
{
    return new Text_symbol_impl(cloned_engine_symbol());
}

QString Text_symbol_impl::text() const
{
    const Text_symbol* t = text_symbol();
    return t ? QString::fromStdString(t->text()) : QString();
}

void Text_symbol_impl::set_text(const QString& text)
{
    if (Text_symbol* t = text_symbol())
        t->set_text(text.toStdString());
}

float Text_symbol_impl::size() const
{
    const Text_symbol* t = text_symbol();
    // Size, family and style flags are read from the font record but written through separate
    // engine setters.
    return t ? t->font_record().size : default_size;
}

void Text_symbol_impl::set_size(float size)
{
    if (Text_symbol* t = text_symbol())
        t->set_font_size(size);
}

QColor Text_symbol_impl::text_color() const
{
    const Text_symbol* t = text_symbol();
    // The colour is read as a packed integer, and color_from_packed must undo what packed_color
    // does in the setter, or a colour would change on a round trip.
    return t ? color_from_packed(t->color().value) : QColor(0, 0, 0, 255);
}

void Text_symbol_impl::set_text_color(const QColor& color)
{
    if (Text_symbol* t = text_symbol())
        t->set_text_color(Color(packed_color(color)));
}

QString Text_symbol_impl::font_family() const
{
    const Text_symbol* t = text_symbol();
    return t ? QString::fromStdString(t->font_record().family) : QString();
}

void Text_symbol_impl::set_font_family(const QString& family)
{
    if (Text_symbol* t = text_symbol())
        t->set_font_family(family.toStdString());
}

// Tests one bit of the font's style flags: with flags 4 and 1 set the field holds 5, so asking for
// 4 gives true and asking for 2 gives false. Without an engine symbol every flag reads as unset.
bool Text_symbol_impl::has_style_flag(int flag) const
{
    const Text_symbol* t = text_symbol();
    return t && (t->font_record().style_flags & flag) != 0;
}

bool Text_symbol_impl::bold() const
{
    return has_style_flag(Font_description::bold);
}

void Text_symbol_impl::set_bold(bool on)
{
    if (Text_symbol* t = text_symbol())
        t->set_bold(on);
}

bool Text_symbol_impl::italic() const
{
    return has_style_flag(Font_description::italic);
}

void Text_symbol_impl::set_italic(bool on)
{
    if (Text_symbol* t = text_symbol())
        t->set_italic(on);
}

bool Text_symbol_impl::underline() const
{
    return has_style_flag(Font_description::underline);
}

void Text_symbol_impl::set_underline(bool on)
{
    if (Text_symbol* t = text_symbol())
        t->set_underline(on);
}

bool Text_symbol_impl::strike_through() const
{
    return has_style_flag(Font_description::strikethrough);
}

void Text_symbol_impl::set_strike_through(bool on)
{
    if (Text_symbol* t = text_symbol())
        t->set_strike_through(on);
}

bool Text_symbol_impl::anti_aliased() const
{
    return has_style_flag(Font_description::anti_aliased);
}

void Text_symbol_impl::set_anti_aliased(bool on)
{
    if (Text_symbol* t = text_symbol())
        t->set_anti_aliased(on);
}

float Text_symbol_impl::text_outline_width() const
{
    const Text_symbol* t = text_symbol();
    // The engine calls the text outline a border line; width and colour are both kept under that
    // name in its properties.
    return t ? t->properties().border_line_size : 0.0f;
}

void Text_symbol_impl::set_text_outline_width(float width)
{
    if (Text_symbol* t = text_symbol())
        t->set_border_line_size(width);
}

QColor Text_symbol_impl::text_outline_color() const
{
    const Text_symbol* t = text_symbol();
    // The invalid colour is answered only without an engine symbol; otherwise the stored packed
    // value is converted, whatever it is.
    return t ? color_from_packed(t->properties().border_line_color) : QColor();
}

void Text_symbol_impl::set_text_outline_color(const QColor& color)
{
    if (Text_symbol* t = text_symbol())
        t->set_border_line_color(Color(packed_color(color)));
}

QColor Text_symbol_impl::background_color() const
{
    const Text_symbol* t = text_symbol();
    return t ? color_from_packed(t->properties().background_color) : QColor();
}

void Text_symbol_impl::set_background_color(const QColor& color)
{
    if (Text_symbol* t = text_symbol())
        t->set_background_color(Color(packed_color(color)));
}

bool Text_symbol_impl::right_to_left() const
{
    const Text_symbol* t = text_symbol();
    return t && t->properties().right_to_left;
}

void Text_symbol_impl::set_right_to_left(bool on)
{
    if (Text_symbol* t = text_symbol())
        t->set_right_to_left(on);
}

// Checks the value after reading it too, since the engine symbol may come from elsewhere and hold
// another code: a stored 5 reads as 1 (Center), so the public cast to the enumeration stays valid.
// The stored value is not changed.
int Text_symbol_impl::horizontal_alignment() const
{
    const Text_symbol* t = text_symbol();
    const int alignment = t ? t->properties().horizontal_alignment : default_horizontal_alignment;
    return is_alignment(alignment) ? alignment : default_horizontal_alignment;
}

void Text_symbol_impl::set_horizontal_alignment(int alignment)
{
    Text_symbol* t = text_symbol();
    // An out-of-range value is dropped, not clamped: setting 4 over a stored 2 leaves 2.
    if (t && is_alignment(alignment))
        t->set_horizontal_alignment(alignment);
}

int Text_symbol_impl::vertical_alignment() const
{
    const Text_symbol* t = text_symbol();
    const int alignment = t ? t->properties().vertical_alignment : default_vertical_alignment;
    // Reading falls back to 1 (Middle) for an unknown code, by the same rule as the horizontal
    // alignment.
    return is_alignment(alignment) ? alignment : default_vertical_alignment;
}

void Text_symbol_impl::set_vertical_alignment(int alignment)
{
    Text_symbol* t = text_symbol();
    if (t && is_alignment(alignment))
        t->set_vertical_alignment(alignment);
}

} // namespace VexaRuntimeQt
