#pragma once

#include "core/Object_impl.h"

#include <QString>

namespace VexaRuntimeQt {

// The values behind a public domain: its name, and in the subclasses the
// allowed values, with the domain JSON they read and write.
class Domain_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Domain_impl(QObject* parent = nullptr);
    // The name; no parent.
    Domain_impl(const Domain_impl& other);
    ~Domain_impl() override;

    QString name() const { return name_; }
    void set_name(const QString& name) { name_ = name; }

    // A DomainType code.
    virtual int domain_type() const;
    // Reads the domain's values from the JSON object text; the base reads
    // nothing.
    virtual void from_json(const QString& json);
    // {"name": …}, keys in sorted order.
    virtual QString to_json_text() const;
    // A copy of the same class without parent.
    virtual Domain_impl* clone() const;

private:
    QString name_;
};

} // namespace VexaRuntimeQt
