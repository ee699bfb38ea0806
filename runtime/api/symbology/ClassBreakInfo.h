#pragma once

#include "symbology/Symbol.h"

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Class_break_info_impl;

// One class break: a range up to and including its maximum, with its symbol,
// label and description. Every value has its own implementation (copies
// share only the engine symbol, which stays the symbol given).
class ClassBreakInfo
{
public:
    // Minimum and maximum NaN, no symbol, empty texts.
    ClassBreakInfo();
    // The minimum counts as given; an empty symbol stores none.
    ClassBreakInfo(double minimum, double maximum, const Symbol& symbol);
    // Takes ownership.
    explicit ClassBreakInfo(Class_break_info_impl* impl);
    ClassBreakInfo(const ClassBreakInfo& other);
    ClassBreakInfo& operator=(const ClassBreakInfo& other);
    ~ClassBreakInfo();

    double minValue() const;
    // Also marks the minimum as given.
    void setMinValue(double minimum);
    double maxValue() const;
    void setMaxValue(double maximum);
    QString label() const;
    void setLabel(const QString& label);
    QString description() const;
    void setDescription(const QString& description);
    // Over the stored engine symbol itself; empty for none.
    Symbol symbol() const;
    // Stores the symbol's engine symbol, shared; an empty symbol clears it.
    void setSymbol(const Symbol& symbol);

    // Reads "classMinValue" (absent: defaultMinimum; not a number: 0),
    // "classMaxValue" (absent or not a number: 0), "label", "description"
    // and a non-empty "symbol" object (made by Symbol::fromJson; a type it
    // does not know leaves none). Members read before a syntax error count.
    void fromJson(const QString& json, const double& defaultMinimum);
    // "classMinValue" only for a given, non-NaN minimum; "classMaxValue",
    // "label", "description" always; "symbol" as an object when there is one.
    QString toJson() const;

    const Class_break_info_impl* get_impl() const { return m_impl.get(); }

private:
    std::shared_ptr<Class_break_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
