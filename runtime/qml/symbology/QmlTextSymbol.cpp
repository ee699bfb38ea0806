#include "symbology/QmlTextSymbol.h"

QmlTextSymbol::QmlTextSymbol(QObject* parent)
    : QmlMarkerSymbol(parent)
{ }

QmlTextSymbol::QmlTextSymbol(const VexaRuntimeQt::TextSymbol& symbol, QObject* parent)
    : QmlMarkerSymbol(parent)
    , m_symbol(symbol)
{ }

void QmlTextSymbol::emitAllChanged()
{
    QmlMarkerSymbol::emitAllChanged();
    emit textChanged();
    emit sizeChanged();
    emit textColorChanged();
    emit fontFamilyChanged();
    emit boldChanged();
    emit italicChanged();
    emit underlineChanged();
    emit strikeThroughChanged();
    emit antiAliasedChanged();
    emit textOutlineWidthChanged();
    emit textOutlineColorChanged();
    emit backgroundColorChanged();
    emit rightToLeftChanged();
    emit horizontalAlignmentChanged();
    emit verticalAlignmentChanged();
}

void QmlTextSymbol::setText(const QString& text)
{
    if (writeChanged(text, this->text(), [&] { m_symbol.setText(text); }))
        emit textChanged();
}

void QmlTextSymbol::setSize(float size)
{
    if (writeChanged(size, this->size(), [&] { m_symbol.setSize(size); }))
        emit sizeChanged();
}

void QmlTextSymbol::setTextColor(const QColor& textColor)
{
    if (writeChanged(textColor, this->textColor(), [&] { m_symbol.setTextColor(textColor); }))
        emit textColorChanged();
}

void QmlTextSymbol::setFontFamily(const QString& fontFamily)
{
    if (writeChanged(fontFamily, this->fontFamily(), [&] { m_symbol.setFontFamily(fontFamily); }))
        emit fontFamilyChanged();
}

void QmlTextSymbol::setBold(bool bold)
{
    if (writeChanged(bold, this->bold(), [&] { m_symbol.setBold(bold); }))
        emit boldChanged();
}

void QmlTextSymbol::setItalic(bool italic)
{
    if (writeChanged(italic, this->italic(), [&] { m_symbol.setItalic(italic); }))
        emit italicChanged();
}

void QmlTextSymbol::setUnderline(bool underline)
{
    if (writeChanged(underline, this->underline(), [&] { m_symbol.setUnderline(underline); }))
        emit underlineChanged();
}

void QmlTextSymbol::setStrikeThrough(bool strikeThrough)
{
    if (writeChanged(strikeThrough, this->strikeThrough(), [&] { m_symbol.setStrikeThrough(strikeThrough); }))
        emit strikeThroughChanged();
}

void QmlTextSymbol::setAntiAliased(bool antiAliased)
{
    if (writeChanged(antiAliased, this->antiAliased(), [&] { m_symbol.setAntiAliased(antiAliased); }))
        emit antiAliasedChanged();
}

void QmlTextSymbol::setTextOutlineWidth(float textOutlineWidth)
{
    if (writeChanged(
            textOutlineWidth, this->textOutlineWidth(), [&] { m_symbol.setTextOutlineWidth(textOutlineWidth); }))
        emit textOutlineWidthChanged();
}

void QmlTextSymbol::setTextOutlineColor(const QColor& textOutlineColor)
{
    if (writeChanged(
            textOutlineColor, this->textOutlineColor(), [&] { m_symbol.setTextOutlineColor(textOutlineColor); }))
        emit textOutlineColorChanged();
}

void QmlTextSymbol::setBackgroundColor(const QColor& backgroundColor)
{
    if (writeChanged(backgroundColor, this->backgroundColor(), [&] { m_symbol.setBackgroundColor(backgroundColor); }))
        emit backgroundColorChanged();
}

void QmlTextSymbol::setRightToLeft(bool rightToLeft)
{
    if (writeChanged(rightToLeft, this->rightToLeft(), [&] { m_symbol.setRightToLeft(rightToLeft); }))
        emit rightToLeftChanged();
}

void QmlTextSymbol::setHorizontalAlignment(QmlEnums::HorizontalAlignment horizontalAlignment)
{
    if (writeChanged(horizontalAlignment, this->horizontalAlignment(), [&] {
            m_symbol.setHorizontalAlignment(static_cast<VexaRuntimeQt::HorizontalAlignment>(horizontalAlignment));
        }))
        emit horizontalAlignmentChanged();
}

void QmlTextSymbol::setVerticalAlignment(QmlEnums::VerticalAlignment verticalAlignment)
{
    if (writeChanged(verticalAlignment, this->verticalAlignment(),
            [&] { m_symbol.setVerticalAlignment(static_cast<VexaRuntimeQt::VerticalAlignment>(verticalAlignment)); }))
        emit verticalAlignmentChanged();
}
