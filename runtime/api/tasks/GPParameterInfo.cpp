#include "tasks/GPParameterInfo.h"

#include "tasks/GPParameter.h"

namespace VexaRuntimeQt {

struct GP_parameter_info_impl
{
    QString name;
    QString display_name;
    QString category;
    std::unique_ptr<GPParameter> data_type;
    std::unique_ptr<GPParameter> default_value;
    int direction = 0;
    int parameter_type = 0;
    QStringList choice_list;
};

GPParameterInfo::GPParameterInfo()
    : m_impl(std::make_shared<GP_parameter_info_impl>())
{
}

GPParameterInfo::GPParameterInfo(const GPParameterInfo& other) = default;

GPParameterInfo& GPParameterInfo::operator=(const GPParameterInfo& other) = default;

GPParameterInfo::~GPParameterInfo() = default;

QString GPParameterInfo::name() const
{
    return m_impl->name;
}

void GPParameterInfo::setName(const QString& name)
{
    m_impl->name = name;
}

QString GPParameterInfo::displayName() const
{
    return m_impl->display_name;
}

void GPParameterInfo::setDisplayName(const QString& displayName)
{
    m_impl->display_name = displayName;
}

QString GPParameterInfo::category() const
{
    return m_impl->category;
}

void GPParameterInfo::setCategory(const QString& category)
{
    m_impl->category = category;
}

GPParameter* GPParameterInfo::dataType() const
{
    return m_impl->data_type.get();
}

void GPParameterInfo::setDataType(GPParameter* dataType)
{
    m_impl->data_type.reset(dataType);
}

GPParameter* GPParameterInfo::defaultValue() const
{
    return m_impl->default_value.get();
}

void GPParameterInfo::setDefaultValue(GPParameter* defaultValue)
{
    m_impl->default_value.reset(defaultValue);
}

int GPParameterInfo::direction() const
{
    return m_impl->direction;
}

void GPParameterInfo::setDirection(int direction)
{
    m_impl->direction = direction;
}

int GPParameterInfo::parameterType() const
{
    return m_impl->parameter_type;
}

void GPParameterInfo::setParameterType(int parameterType)
{
    m_impl->parameter_type = parameterType;
}

QStringList GPParameterInfo::choiceList() const
{
    return m_impl->choice_list;
}

void GPParameterInfo::setChoiceList(const QStringList& choices)
{
    m_impl->choice_list = choices;
}

} // namespace VexaRuntimeQt
