#pragma once

#include "tasks/GPJobParameter.h"
#include "tasks/GPMessage.h"
#include "tasks/JobStatus.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct GP_job_resource_impl;

// A job as its information page reports it: id, status, references to its
// inputs and results, and its messages. Empty while the id and the three
// lists are. Copies are deep.
class GPJobResource
{
public:
    GPJobResource();
    GPJobResource(const GPJobResource& other);
    GPJobResource& operator=(const GPJobResource& other);
    ~GPJobResource();

    // Reads a job page: "jobId", "jobStatus" (Failed without one),
    // non-empty "results" and "inputs" replace their lists, "messages"
    // replaces the messages (none without it). Text that is no JSON object
    // leaves an empty id, Failed and no messages.
    void fromJson(const QString& json);
    bool isEmpty() const;

    QString jobId() const;
    void setJobId(const QString& jobId);
    JobStatus jobStatus() const;
    void setJobStatus(JobStatus status);
    QList<GPJobParameter> inputParameters() const;
    QList<GPJobParameter> outputParameters() const;
    QList<GPMessage> messages() const;

    // The references of a "results" or "inputs" object in page order: each
    // member either a string (the address) or an object whose first member
    // is "paramUrl". Any other shape gives an empty list.
    static QList<GPJobParameter> readJobParameters(const QString& json);

private:
    std::shared_ptr<GP_job_resource_impl> m_impl;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::GPJobResource)
