#pragma once

#include "symbology/QmlSymbol.h"

#include "symbology/FillSymbol.h"

#include "symbology/QmlLineSymbol.h"

// The uncreatable base of the symbols that fill areas: colour and outline.
class QmlFillSymbol : public QmlSymbol
{
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "outline")
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QmlLineSymbol* outline READ outline WRITE setOutline NOTIFY outlineChanged)

public:
    explicit QmlFillSymbol(QObject* parent = nullptr);

    virtual VexaRuntimeQt::FillSymbol& rtFillSymbol() = 0;
    virtual const VexaRuntimeQt::FillSymbol& rtFillSymbol() const = 0;
    VexaRuntimeQt::Symbol& rtSymbol() override { return rtFillSymbol(); }
    const VexaRuntimeQt::Symbol& rtSymbol() const override { return rtFillSymbol(); }
    void emitAllChanged() override;

    QColor color() const { return rtFillSymbol().color(); }
    void setColor(const QColor& color);
    // A new object for a simple line outline; null for any other.
    QmlLineSymbol* outline() const;
    // Null clears the outline (a plain, empty line symbol).
    void setOutline(QmlLineSymbol* outline);

signals:
    void colorChanged();
    void outlineChanged();
};
