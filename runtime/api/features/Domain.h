#pragma once

#include "core/Object.h"

#include <QString>

namespace VexaRuntimeQt {

class Domain_impl;

// An attribute domain: the values a field may take. Owns its implementation
// as its Qt child.
class Domain : public Object
{
    Q_OBJECT

public:
    // Takes the implementation (made without parent) as its child.
    Domain(Domain_impl* impl, QObject* parent);
    ~Domain() override;

    // A new domain of the same class over a copy of the values.
    virtual Domain* clone(QObject* parent) const;
    // A DomainType code.
    virtual int type() const;
    virtual QString toJson() const;
    virtual void setJson(const QString& json);

    QString name() const;
    void setName(const QString& name);

    // For the API's other packages.
    Domain_impl* get_impl() const { return m_impl; }

private:
    Domain_impl* m_impl;
};

// The domain that the domain object of a field or feature type describes,
// with `parent`: "inherited" (any case) as "type", a non-empty "codedValues"
// list, a "range" list; a later kind wins over an earlier one. Null when the
// text names none of them.
Domain* domain_from_json(const QString& json, QObject* parent);

} // namespace VexaRuntimeQt
