#pragma once

#include "symbology/Marker_symbol_impl.h"

#include <QColor>
#include <QString>

namespace Vexa_runtimecore::Map_renderer {
class Text_symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// An engine text symbol: a text drawn at a point, with its font, colours and
// alignments. Getters of an empty one answer the defaults below (an empty
// text and family, size 15, opaque black text, Center and Middle, no flag,
// invalid outline and background colours); setters then do nothing.
class Text_symbol_impl : public Marker_symbol_impl
{
public:
    static constexpr float default_size = 15.0f;
    static constexpr int default_horizontal_alignment = 1;
    static constexpr int default_vertical_alignment = 1;

    // A new engine text symbol: an empty text of size 15 in opaque black,
    // centred on its point, without any style flag.
    Text_symbol_impl();
    // Keeps the symbol when it is an engine text symbol (the texture font
    // symbols are).
    explicit Text_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol);

    int type() const override;
    Symbol_impl* clone() const override;

    QString text() const;
    void set_text(const QString& text);
    float size() const;
    void set_size(float size);
    // The engine symbol's base colour, which the text colour also sets.
    QColor text_color() const;
    void set_text_color(const QColor& color);
    QString font_family() const;
    void set_font_family(const QString& family);
    bool bold() const;
    void set_bold(bool on);
    bool italic() const;
    void set_italic(bool on);
    bool underline() const;
    void set_underline(bool on);
    bool strike_through() const;
    void set_strike_through(bool on);
    bool anti_aliased() const;
    void set_anti_aliased(bool on);
    float text_outline_width() const;
    void set_text_outline_width(float width);
    QColor text_outline_color() const;
    void set_text_outline_color(const QColor& color);
    QColor background_color() const;
    void set_background_color(const QColor& color);
    bool right_to_left() const;
    void set_right_to_left(bool on);
    // The engine knows alignments 0 to 3 only: setters ignore any other value,
    // and an engine value outside them reads as the default.
    int horizontal_alignment() const;
    void set_horizontal_alignment(int alignment);
    int vertical_alignment() const;
    void set_vertical_alignment(int alignment);

private:
    Vexa_runtimecore::Map_renderer::Text_symbol* text_symbol() const;
    bool has_style_flag(int flag) const;
};

} // namespace VexaRuntimeQt
