#pragma once

#include "symbology/Symbol.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace VexaRuntimeQt {

struct Unique_value_info_impl;

// One unique value entry: the values, one per attribute name of the
// renderer, and the symbol, label and description of the features that hold
// them. Copies are deep (the symbol value shares its implementation as
// symbols do).
class UniqueValueInfo
{
public:
    // No values, an empty symbol, null texts.
    UniqueValueInfo();
    UniqueValueInfo(const UniqueValueInfo& other);
    UniqueValueInfo& operator=(const UniqueValueInfo& other);
    ~UniqueValueInfo();

    QVariantList values() const;
    void setValues(const QVariantList& values);
    Symbol symbol() const;
    void setSymbol(const Symbol& symbol);
    QString label() const;
    void setLabel(const QString& label);
    QString description() const;
    void setDescription(const QString& description);

    // "value" (the values' text forms joined with the separator), "label",
    // "description" and "symbol" (an object; empty for an empty symbol).
    QString toJson(const QString& separator) const;

private:
    std::shared_ptr<Unique_value_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
