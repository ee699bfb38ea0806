#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Locator_field_info_impl;

// One field of a locator: name, alias, whether it is required, and its type
// name. Copies are deep.
class LocatorFieldInfo
{
public:
    LocatorFieldInfo();
    LocatorFieldInfo(const LocatorFieldInfo& other);
    LocatorFieldInfo& operator=(const LocatorFieldInfo& other);
    ~LocatorFieldInfo();

    QString name() const;
    void setName(const QString& name);
    QString alias() const;
    void setAlias(const QString& alias);
    bool isRequired() const;
    void setRequired(bool required);
    QString type() const;
    void setType(const QString& type);

    // "name", "alias", "required", "type"; missing ones empty or false.
    void fromJson(const QString& json);
    QString toString() const;

private:
    std::shared_ptr<Locator_field_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
