/*
 * Supplies the concrete symbol that the line and symbol bases work on, and adds the line style.
 */
#pragma once

#include "symbology/QmlLineSymbol.h"

#include "symbology/SimpleLineSymbol.h"

// SimpleLineSymbol: a solid, dashed, dotted or invisible line.
class QmlSimpleLineSymbol : public QmlLineSymbol
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::SimpleLineSymbolStyle style READ style WRITE setStyle NOTIFY styleChanged)

public:
    explicit QmlSimpleLineSymbol(QObject* parent = nullptr);
    // Also used by QmlSimpleMarkerSymbol::outline() to wrap a marker's outline.
    QmlSimpleLineSymbol(const VexaRuntimeQt::SimpleLineSymbol& symbol, QObject* parent);

    // Width, colour, JSON and type all reach m_symbol through this pair.
    VexaRuntimeQt::LineSymbol& rtLineSymbol() override { return m_symbol; }
    const VexaRuntimeQt::LineSymbol& rtLineSymbol() const override { return m_symbol; }
    void emitAllChanged() override;

    QmlEnums::SimpleLineSymbolStyle style() const;
    void setStyle(QmlEnums::SimpleLineSymbolStyle style);

signals:
    void styleChanged();

private:
    VexaRuntimeQt::SimpleLineSymbol m_symbol;
};
