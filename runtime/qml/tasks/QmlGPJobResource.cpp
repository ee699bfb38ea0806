/*
 * Presents a job's report to scripts as lists they can read but not change. Each list property
 * carries this object with a count and an element function; both go through inputs, outputs or
 * messageList, which fill a cache from m_resource while it is empty. Elements are wrapped on
 * demand and handed to the script engine, so this object keeps no wrappers.
 */
#include "tasks/QmlGPJobResource.h"

#include "geometry/QmlScriptOwned.h"
#include "tasks/QmlGPJobParameter.h"
#include "tasks/QmlGPMessage.h"

using VexaRuntimeQt::GPJobParameter;
using VexaRuntimeQt::GPJobResource;
using VexaRuntimeQt::GPMessage;

namespace {

// Wraps the element at index without a parent, or gives null outside the list: with 3 values,
// index 2 is the last one and index 3 gives null.
template <typename Wrapper, typename Value>
Wrapper* jobElementWrapper(const QList<Value>& values, int index)
{
    if (index < 0 || index >= values.size())
        return nullptr;
    return qmlScriptOwned(new Wrapper(values.at(index), nullptr));
}

// Scripts written against the job page read a result by a fixed position
// before the job has produced it; they get an empty reference to test
// rather than null to trip over.
QmlGPJobParameter* jobParameterWrapper(const QList<GPJobParameter>& values, int index)
{
    // The range is tested here first, so the null answer of jobElementWrapper cannot come back
    // from the call below.
    if (index < 0 || index >= values.size())
        return qmlScriptOwned(new QmlGPJobParameter(GPJobParameter(), nullptr));
    return jobElementWrapper<QmlGPJobParameter>(values, index);
}

} // namespace

QmlGPJobResource::QmlGPJobResource(const GPJobResource& resource, QObject* parent)
    : QmlObject(parent)
    , m_resource(resource)
{
}

QmlGPJobResource::~QmlGPJobResource() = default;

QString QmlGPJobResource::jobId() const
{
    return m_resource.jobId();
}

QmlEnums::JobStatus QmlGPJobResource::jobStatus() const
{
    return static_cast<QmlEnums::JobStatus>(m_resource.jobStatus());
}

const QList<GPJobParameter>& QmlGPJobResource::inputs()
{
    // An empty cache counts as not yet read: a job without inputs asks m_resource again on every
    // call, a job with some asks once. The reference returned points into this object and lives no
    // longer than it.
    if (m_inputs.isEmpty())
        m_inputs = m_resource.inputParameters();
    return m_inputs;
}

const QList<GPJobParameter>& QmlGPJobResource::outputs()
{
    if (m_outputs.isEmpty())
        m_outputs = m_resource.outputParameters();
    return m_outputs;
}

const QList<GPMessage>& QmlGPJobResource::messageList()
{
    if (m_messages.isEmpty())
        m_messages = m_resource.messages();
    return m_messages;
}

QQmlListProperty<QmlGPJobParameter> QmlGPJobResource::inputParameters()
{
    // With no append or clear function the list is read-only to scripts. The data pointer can be
    // null because the callbacks find their owner through list->object.
    return QQmlListProperty<QmlGPJobParameter>(this, nullptr, &inputCount, &inputAt);
}

QQmlListProperty<QmlGPJobParameter> QmlGPJobResource::outputParameters()
{
    return QQmlListProperty<QmlGPJobParameter>(this, nullptr, &outputCount, &outputAt);
}

QQmlListProperty<QmlGPMessage> QmlGPJobResource::messages()
{
    return QQmlListProperty<QmlGPMessage>(this, nullptr, &messageCount, &messageAt);
}

int QmlGPJobResource::inputCount(QQmlListProperty<QmlGPJobParameter>* list)
{
    // The cast holds because inputParameters passes this object as the list's owner; the other
    // callbacks rely on the same.
    return static_cast<QmlGPJobResource*>(list->object)->inputs().size();
}

QmlGPJobParameter* QmlGPJobResource::inputAt(QQmlListProperty<QmlGPJobParameter>* list, int index)
{
    return jobParameterWrapper(static_cast<QmlGPJobResource*>(list->object)->inputs(), index);
}

int QmlGPJobResource::outputCount(QQmlListProperty<QmlGPJobParameter>* list)
{
    return static_cast<QmlGPJobResource*>(list->object)->outputs().size();
}

QmlGPJobParameter* QmlGPJobResource::outputAt(QQmlListProperty<QmlGPJobParameter>* list, int index)
{
    return jobParameterWrapper(static_cast<QmlGPJobResource*>(list->object)->outputs(), index);
}

int QmlGPJobResource::messageCount(QQmlListProperty<QmlGPMessage>* list)
{
    return static_cast<QmlGPJobResource*>(list->object)->messageList().size();
}

QmlGPMessage* QmlGPJobResource::messageAt(QQmlListProperty<QmlGPMessage>* list, int index)
{
    return jobElementWrapper<QmlGPMessage>(static_cast<QmlGPJobResource*>(list->object)->messageList(), index);
}
