#pragma once

#include "features/Domain.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace VexaRuntimeQt {

class Coded_value_domain_impl;

class CodedValueDomain : public Domain
{
    Q_OBJECT

public:
    explicit CodedValueDomain(QObject* parent = nullptr);
    ~CodedValueDomain() override;

    Domain* clone(QObject* parent) const override;

    // A copy of the (code, name) pairs in reading order.
    QList<QPair<QVariant, QString>> codedValues() const;

private:
    CodedValueDomain(Coded_value_domain_impl* impl, QObject* parent);
    const Coded_value_domain_impl* impl() const;
};

} // namespace VexaRuntimeQt
