#pragma once

#include "core/Object.h"
#include "symbology/Symbol.h"

#include <QString>

namespace VexaRuntimeQt {

class Labeling_info_impl;

// One label class of a service layer: where and with which symbol labels go,
// the expression that makes their text and the scales and features it covers.
class LabelingInfo : public Object
{
    Q_OBJECT

public:
    // Placement 25 (unknown), scales NaN, an empty symbol.
    explicit LabelingInfo(QObject* parent = nullptr);
    // Adopts the implementation (made a Qt child of this object).
    LabelingInfo(Labeling_info_impl* impl, QObject* parent);
    ~LabelingInfo() override;

    LabelingInfo* clone(QObject* parent = nullptr) const;

    // A LabelPlacement value, stored unchecked.
    int labelPlacement() const;
    void setLabelPlacement(int placement);
    QString labelExpression() const;
    void setLabelExpression(const QString& expression);
    bool useCodedValues() const;
    void setUseCodedValues(bool use);
    Symbol symbol() const;
    void setSymbol(const Symbol& symbol);
    double minScale() const;
    void setMinScale(double scale);
    double maxScale() const;
    void setMaxScale(double scale);
    QString where() const;
    void setWhere(const QString& where);

    // Absent members read as empty, false, placement 25 and scales 0.
    void fromJson(const QString& json);
    QString toJson() const;

    Labeling_info_impl* get_impl() const { return m_impl; }

private:
    Labeling_info_impl* m_impl;
};

} // namespace VexaRuntimeQt
