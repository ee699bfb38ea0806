/*
 * Puts width and colour on top of a line symbol that a subclass holds; both getters read through
 * rtLineSymbol(), so no value is cached here.
 */
#pragma once

#include "symbology/QmlSymbol.h"

#include "symbology/LineSymbol.h"

// The uncreatable base of the symbols drawn along lines: width and colour.
class QmlLineSymbol : public QmlSymbol
{
    Q_OBJECT
    Q_PROPERTY(float width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit QmlLineSymbol(QObject* parent = nullptr);

    // Pure virtual: not to be called while this base is being constructed or destroyed.
    virtual VexaRuntimeQt::LineSymbol& rtLineSymbol() = 0;
    virtual const VexaRuntimeQt::LineSymbol& rtLineSymbol() const = 0;
    // The same object under its base type, so JSON written by QmlSymbol shows in width() and
    // color().
    VexaRuntimeQt::Symbol& rtSymbol() override { return rtLineSymbol(); }
    const VexaRuntimeQt::Symbol& rtSymbol() const override { return rtLineSymbol(); }
    void emitAllChanged() override;

    float width() const { return rtLineSymbol().width(); }
    void setWidth(float width);
    QColor color() const { return rtLineSymbol().color(); }
    void setColor(const QColor& color);

signals:
    void widthChanged();
    void colorChanged();
};
