#pragma once

#include "features/Domain_impl.h"

namespace VexaRuntimeQt {

// A numeric range; both bounds NaN until a two-element "range" is read.
class Range_domain_impl : public Domain_impl
{
    Q_OBJECT

public:
    explicit Range_domain_impl(QObject* parent = nullptr);
    Range_domain_impl(const Range_domain_impl& other);
    ~Range_domain_impl() override;

    double min_value() const { return min_value_; }
    double max_value() const { return max_value_; }

    int domain_type() const override;
    // Only "range" holding exactly two elements sets the bounds (a null
    // bound reads as NaN); the name is the creator's to set.
    void from_json(const QString& json) override;
    // "range" as [min, max], a NaN bound as null: the form services send and
    // from_json reads back.
    QString to_json_text() const override;
    Domain_impl* clone() const override;

private:
    double min_value_;
    double max_value_;
};

// The elements of the array member "range" of the domain object text as
// doubles, nulls as NaN (which a parsed map would drop); false when there is
// no such array.
bool read_range_elements(const QString& json, QList<double>& elements);

} // namespace VexaRuntimeQt
