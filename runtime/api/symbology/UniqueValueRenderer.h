#pragma once

#include "symbology/Renderer.h"
#include "symbology/UniqueValueInfo.h"

#include <QList>
#include <QStringList>

namespace VexaRuntimeQt {

class Unique_value_renderer_impl;

// Draws each feature with the symbol of the entry whose values equal the
// feature's values of the attribute names, or with the default symbol.
// Entries are keyed by their values joined with the field delimiter, one
// entry per key. Replacing the names and the entries marks the engine
// renderer changed; the default label and symbol setters do not.
class UniqueValueRenderer : public Renderer
{
    Q_OBJECT

public:
    explicit UniqueValueRenderer(QObject* parent = nullptr);
    // Adopts the implementation.
    UniqueValueRenderer(Unique_value_renderer_impl* impl, QObject* parent);
    ~UniqueValueRenderer() override;

    Renderer* clone(QObject* parent = nullptr) const override;
    int rendererType() const override;

    QStringList attributeNames() const;
    void setAttributeNames(const QStringList& names);
    QString fieldDelimiter() const;
    QString defaultLabel() const;
    void setDefaultLabel(const QString& label);
    // Over the stored engine symbol; empty when there is none.
    Symbol defaultSymbol() const;
    // An empty symbol is ignored: the default symbol cannot be cleared.
    void setDefaultSymbol(const Symbol& symbol);
    // In key order, values as texts; the symbols are copies, so editing them
    // changes nothing drawn.
    QList<UniqueValueInfo> uniqueValues() const;
    // The info's values as texts, its symbol's engine symbol (shared), label
    // and description. An entry under the same key stays as it is.
    void addValue(const UniqueValueInfo& info);
    // The entry of the info's values; nothing else of the info counts.
    void removeValue(const UniqueValueInfo& info);
    void removeAll();

private:
    Unique_value_renderer_impl* impl() const;
};

} // namespace VexaRuntimeQt
