#include "tasks/GPJobParameter.h"

namespace VexaRuntimeQt {

struct GP_job_parameter_impl
{
    QString param_name;
    QString param_url;
};

GPJobParameter::GPJobParameter()
    : m_impl(std::make_shared<GP_job_parameter_impl>())
{ }

GPJobParameter::GPJobParameter(const QString& paramName, const QString& paramUrl)
    : m_impl(std::make_shared<GP_job_parameter_impl>(GP_job_parameter_impl { paramName, paramUrl }))
{ }

GPJobParameter::GPJobParameter(const GPJobParameter& other)
    : m_impl(std::make_shared<GP_job_parameter_impl>(*other.m_impl))
{ }

GPJobParameter& GPJobParameter::operator=(const GPJobParameter& other)
{
    if (this != &other)
        m_impl = std::make_shared<GP_job_parameter_impl>(*other.m_impl);
    return *this;
}

GPJobParameter::~GPJobParameter() = default;

QString GPJobParameter::paramName() const
{
    return m_impl->param_name;
}

QString GPJobParameter::paramUrl() const
{
    return m_impl->param_url;
}

} // namespace VexaRuntimeQt
