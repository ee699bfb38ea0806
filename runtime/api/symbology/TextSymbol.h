#pragma once

#include "symbology/MarkerSymbol.h"
#include "symbology/TextAlignment.h"

namespace VexaRuntimeQt {

// A text drawn at a point, with its font, colours and alignments. A default
// one holds an empty text of size 15 in opaque black, centred on its point
// (Center, Middle), with no style flag set. Its width and height are the
// engine's and do not change.
class TextSymbol : public MarkerSymbol
{
public:
    TextSymbol();
    explicit TextSymbol(Symbol_impl* impl);
    // Shares the other value's implementation whatever its class.
    TextSymbol(const Symbol& other);

    QString text() const;
    void setText(const QString& text);
    // 15 when empty.
    float size() const;
    void setSize(float size);
    // Opaque black when empty.
    QColor textColor() const;
    void setTextColor(const QColor& color);
    QString fontFamily() const;
    void setFontFamily(const QString& family);
    bool bold() const;
    void setBold(bool bold);
    bool italic() const;
    void setItalic(bool italic);
    // Written to JSON in place of strike-through when both are set.
    bool underline() const;
    void setUnderline(bool underline);
    bool strikeThrough() const;
    void setStrikeThrough(bool strikeThrough);
    bool antiAliased() const;
    void setAntiAliased(bool antiAliased);
    float textOutlineWidth() const;
    void setTextOutlineWidth(float width);
    // Invalid when empty.
    QColor textOutlineColor() const;
    void setTextOutlineColor(const QColor& color);
    // Invalid when empty.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    bool rightToLeft() const;
    void setRightToLeft(bool rightToLeft);
    // A value outside the enumeration is ignored; Center when empty.
    HorizontalAlignment horizontalAlignment() const;
    void setHorizontalAlignment(HorizontalAlignment alignment);
    // A value outside the enumeration is ignored; Middle when empty.
    VerticalAlignment verticalAlignment() const;
    void setVerticalAlignment(VerticalAlignment alignment);
};

} // namespace VexaRuntimeQt
