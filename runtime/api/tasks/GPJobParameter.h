#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct GP_job_parameter_impl;

// A reference to one input or result of a job: its name and its address
// relative to the job ("results/<name>"). Copies are deep.
class GPJobParameter
{
public:
    GPJobParameter();
    GPJobParameter(const QString& paramName, const QString& paramUrl);
    GPJobParameter(const GPJobParameter& other);
    GPJobParameter& operator=(const GPJobParameter& other);
    ~GPJobParameter();

    QString paramName() const;
    QString paramUrl() const;

private:
    std::shared_ptr<GP_job_parameter_impl> m_impl;
};

} // namespace VexaRuntimeQt
