/*
 * Answers QML's reads of one parameter's description from the value stored at construction;
 * nothing here changes it. Texts and choices pass straight through, while the type and default
 * parameters are wrapped anew on each read.
 */
#include "tasks/QmlGPParameterInfo.h"

#include "tasks/QmlGPParameter.h"

QmlGPParameterInfo::QmlGPParameterInfo(const VexaRuntimeQt::GPParameterInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{
}

QmlGPParameterInfo::~QmlGPParameterInfo() = default;

QString QmlGPParameterInfo::name() const
{
    return m_info.name();
}

QString QmlGPParameterInfo::displayName() const
{
    return m_info.displayName();
}

QString QmlGPParameterInfo::category() const
{
    return m_info.category();
}

QmlGPParameter* QmlGPParameterInfo::dataType() const
{
    // The wrapper does not own the parameter and reads empty once that is gone.
    return QmlGPParameter::create(m_info.dataType(), nullptr);
}

QmlGPParameter* QmlGPParameterInfo::defaultValue() const
{
    return QmlGPParameter::create(m_info.defaultValue(), nullptr);
}

QmlEnums::ParamDirection QmlGPParameterInfo::direction() const
{
    // The cast goes by number, so both enumerations must keep matching values.
    return static_cast<QmlEnums::ParamDirection>(m_info.direction());
}

QmlEnums::ParamType QmlGPParameterInfo::parameterType() const
{
    return static_cast<QmlEnums::ParamType>(m_info.parameterType());
}

QStringList QmlGPParameterInfo::choiceList() const
{
    return m_info.choiceList();
}
