#pragma once

#include "features/FieldType.h"

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class Domain;
class Field_impl;

// One attribute column of a layer, feature set or table, as the feature
// service field JSON gives it. Copies are deep: each has its own domain.
class Field
{
public:
    Field();
    Field(const Field& other);
    Field& operator=(const Field& other);
    ~Field();

    QString name() const;
    QString alias() const;
    // A FieldType code; 0 for a literal outside the list.
    int fieldType() const;
    // The literal of the code (a literal outside the list is kept by toJson,
    // not here).
    QString fieldTypeString() const;
    bool isEditable() const;
    int length() const;
    // Owned by the field; null without one.
    Domain* domain() const;

    // Keys in sorted order; "editable" only when true, "length" only above 0.
    QString toJson() const;
    // Never fails: what is missing or malformed reads as empty, 0 or false;
    // a domain object of no known kind keeps the current domain.
    void setJson(const QString& json);

private:
    std::shared_ptr<Field_impl> m_impl;
};

} // namespace VexaRuntimeQt
