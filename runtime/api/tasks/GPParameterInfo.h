#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace VexaRuntimeQt {

class GPParameter;
struct GP_parameter_info_impl;

// The description of one parameter of a service task: its names and
// category, its data type and default value (as parameters of the kind the
// service names), whether it goes in or out, whether it is required and the
// values it allows. Copies share the description; the two parameters are
// owned by the description and live as long as any copy.
class GPParameterInfo
{
public:
    GPParameterInfo();
    GPParameterInfo(const GPParameterInfo& other);
    GPParameterInfo& operator=(const GPParameterInfo& other);
    ~GPParameterInfo();

    QString name() const;
    void setName(const QString& name);
    QString displayName() const;
    void setDisplayName(const QString& displayName);
    QString category() const;
    void setCategory(const QString& category);
    // Null when not given.
    GPParameter* dataType() const;
    // Takes the parameter (made without a Qt parent).
    void setDataType(GPParameter* dataType);
    GPParameter* defaultValue() const;
    void setDefaultValue(GPParameter* defaultValue);
    // 0 input, 1 output.
    int direction() const;
    void setDirection(int direction);
    // 0 required, 1 optional, 2 derived.
    int parameterType() const;
    void setParameterType(int parameterType);
    QStringList choiceList() const;
    void setChoiceList(const QStringList& choices);

private:
    std::shared_ptr<GP_parameter_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
