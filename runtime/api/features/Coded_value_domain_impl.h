#pragma once

#include "features/Domain_impl.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace VexaRuntimeQt {

// The allowed codes with their names, in reading order; a code holds a text
// or an int.
class Coded_value_domain_impl : public Domain_impl
{
    Q_OBJECT

public:
    using Coded_value = QPair<QVariant, QString>;

    explicit Coded_value_domain_impl(QObject* parent = nullptr);
    Coded_value_domain_impl(const Coded_value_domain_impl& other);
    ~Coded_value_domain_impl() override;

    QList<Coded_value> coded_values() const { return coded_values_; }

    int domain_type() const override;
    // Starts the list afresh: "name" when present, then one pair for each
    // non-empty object of "codedValues" ("code" a text stays text, anything
    // else becomes an int, 0 when it does not convert).
    void from_json(const QString& json) override;
    QString to_json_text() const override;
    Domain_impl* clone() const override;

private:
    QList<Coded_value> coded_values_;
};

} // namespace VexaRuntimeQt
