#pragma once

#include "features/Domain_impl.h"

namespace VexaRuntimeQt {

// A domain known by its name only: the values come from the same field of
// the parent type. It reads nothing.
class Inherited_domain_impl : public Domain_impl
{
    Q_OBJECT

public:
    explicit Inherited_domain_impl(QObject* parent = nullptr);
    Inherited_domain_impl(const QString& name, QObject* parent);
    Inherited_domain_impl(const Inherited_domain_impl& other);
    ~Inherited_domain_impl() override;

    int domain_type() const override;
    QString to_json_text() const override;
    Domain_impl* clone() const override;
};

} // namespace VexaRuntimeQt
