/*
 * Holds the simple marker symbol and lends it to the marker base, which handles angle, size in two
 * directions, offsets and anchors on the same object. Style, size, colour and outline are read
 * from it directly, so a JSON write shows in all of them without further copying.
 */
#pragma once

#include "symbology/QmlMarkerSymbol.h"
#include "symbology/QmlSimpleLineSymbol.h"

#include "symbology/SimpleMarkerSymbol.h"

// SimpleMarkerSymbol: a circle, cross, diamond, square, x or triangle with an
// outline.
class QmlSimpleMarkerSymbol : public QmlMarkerSymbol
{
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "outline")
    Q_PROPERTY(QmlEnums::SimpleMarkerSymbolStyle style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QmlSimpleLineSymbol* outline READ outline WRITE setOutline NOTIFY outlineChanged)

public:
    explicit QmlSimpleMarkerSymbol(QObject* parent = nullptr);
    QmlSimpleMarkerSymbol(const VexaRuntimeQt::SimpleMarkerSymbol& symbol, QObject* parent);

    // Must keep returning m_symbol: the getters below bypass this pair, and another object here
    // would split the properties in two.
    VexaRuntimeQt::MarkerSymbol& rtMarkerSymbol() override { return m_symbol; }
    const VexaRuntimeQt::MarkerSymbol& rtMarkerSymbol() const override { return m_symbol; }
    void emitAllChanged() override;

    QmlEnums::SimpleMarkerSymbolStyle style() const;
    void setStyle(QmlEnums::SimpleMarkerSymbolStyle style);
    // A whole number, unlike the inherited width and height, which are floats.
    int size() const { return m_symbol.size(); }
    void setSize(int size);
    QColor color() const { return m_symbol.color(); }
    void setColor(const QColor& color);
    // Always an object, over the marker's outline whatever it holds.
    QmlSimpleLineSymbol* outline() const;
    // Null clears the outline.
    void setOutline(QmlSimpleLineSymbol* outline);

signals:
    void sizeChanged();
    void styleChanged();
    void colorChanged();
    void outlineChanged();

private:
    VexaRuntimeQt::SimpleMarkerSymbol m_symbol;
};
