/*
 * Supplies the concrete symbol that the fill and symbol bases work on, and adds the fill style.
 */
#pragma once

#include "symbology/QmlFillSymbol.h"

#include "symbology/SimpleFillSymbol.h"

// SimpleFillSymbol: an area filled solid, hatched or not at all.
class QmlSimpleFillSymbol : public QmlFillSymbol
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::SimpleFillSymbolStyle style READ style WRITE setStyle NOTIFY styleChanged)

public:
    explicit QmlSimpleFillSymbol(QObject* parent = nullptr);
    // Starts from the given symbol; the object then works on its own m_symbol.
    QmlSimpleFillSymbol(const VexaRuntimeQt::SimpleFillSymbol& symbol, QObject* parent);

    // Colour, outline, JSON and type all reach m_symbol through this pair.
    VexaRuntimeQt::FillSymbol& rtFillSymbol() override { return m_symbol; }
    const VexaRuntimeQt::FillSymbol& rtFillSymbol() const override { return m_symbol; }
    void emitAllChanged() override;

    QmlEnums::SimpleFillSymbolStyle style() const;
    void setStyle(QmlEnums::SimpleFillSymbolStyle style);

signals:
    void styleChanged();

private:
    VexaRuntimeQt::SimpleFillSymbol m_symbol;
};
