#pragma once

#include "features/Domain.h"

namespace VexaRuntimeQt {

class Range_domain_impl;

class RangeDomain : public Domain
{
    Q_OBJECT

public:
    explicit RangeDomain(QObject* parent = nullptr);
    ~RangeDomain() override;

    Domain* clone(QObject* parent) const override;

    // NaN until read.
    double minValue() const;
    double maxValue() const;

private:
    RangeDomain(Range_domain_impl* impl, QObject* parent);
    const Range_domain_impl* impl() const;
};

} // namespace VexaRuntimeQt
