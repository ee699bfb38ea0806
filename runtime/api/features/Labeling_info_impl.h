#pragma once

#include "features/LabelPlacement.h"

#include "core/Object_impl.h"
#include "core/not_a_number.h"
#include "symbology/Symbol.h"

#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// One label class of a service layer's drawing info.
class Labeling_info_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Labeling_info_impl(QObject* parent = nullptr);
    ~Labeling_info_impl() override;

    // A copy of every member without Qt parent.
    Labeling_info_impl* clone() const;
    // "labelExpression", "labelPlacement" (text), "maxScale", "minScale",
    // "symbol" (its object), "useCodedValues", "where".
    QVariantMap to_variant_map() const;
    // Absent members read as empty, false, placement 25 and scales 0.
    void read_variant_map(const QVariantMap& members);

    int label_placement = LabelPlacementUnknown;
    QString label_expression;
    bool use_coded_values = false;
    Symbol symbol;
    double min_scale = not_a_number;
    double max_scale = not_a_number;
    QString where;
};

} // namespace VexaRuntimeQt
