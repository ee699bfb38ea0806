/*
 * Declares the public wrapper of a domain that adds only a name, with creation by name, cloning,
 * and a private constructor for an existing Inherited_domain_impl.
 */
#pragma once

#include "features/Domain.h"

namespace VexaRuntimeQt {

class Inherited_domain_impl;

class InheritedDomain : public Domain
{
    Q_OBJECT

public:
    explicit InheritedDomain(QObject* parent = nullptr);
    ~InheritedDomain() override;

    Domain* clone(QObject* parent) const override;
    InheritedDomain(const QString& name, QObject* parent);

private:
    InheritedDomain(Inherited_domain_impl* impl, QObject* parent);
    const Inherited_domain_impl* impl() const;
};

} // namespace VexaRuntimeQt
