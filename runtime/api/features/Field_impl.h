#pragma once

#include "core/Object_impl.h"

#include <QString>

namespace VexaRuntimeQt {

class Domain;

// The description of one attribute column; the domain is its Qt child.
class Field_impl : public Object_impl
{
    Q_OBJECT

public:
    Field_impl();
    ~Field_impl() override;

    // A deep copy: the domain cloned with the copy as its parent.
    Field_impl* clone() const;

    QString name;
    QString alias;
    // The wire literal exactly as read; `type` follows it.
    QString type_text;
    int type = 0;
    bool editable = false;
    int length = 0;
    Domain* domain = nullptr;

    void from_json(const QString& json);
    QString to_json_text() const;
};

} // namespace VexaRuntimeQt
