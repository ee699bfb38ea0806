/*
 * Starts an analyze request for QML and exposes the proposed publish parameters, which are read
 * from and written to the request itself.
 */
#include "portal/QmlPortalAnalyze.h"

#include "portal/QmlPortalAnalyzeParameters.h"

QmlPortalAnalyze::QmlPortalAnalyze(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalAnalyze(this))
{
    useTask(m_request);
}

QmlPortalAnalyze::~QmlPortalAnalyze()
{
    disconnect(m_request, nullptr, this, nullptr);
}

QVariantMap QmlPortalAnalyze::publishParameters() const
{
    return m_request->publishParameters();
}

void QmlPortalAnalyze::setPublishParameters(const QVariantMap& value)
{
    // QVariantMap compares by content, so writing an equal map, even one built separately, changes
    // nothing and emits no signal.
    if (value == publishParameters())
        return;
    m_request->setPublishParameters(value);
    emit publishParametersChanged();
}

void QmlPortalAnalyze::analyze(QmlPortalAnalyzeParameters* parameters)
{
    // A failed check ends the call here, so parameters->value() below is not reached.
    if (!checkArgument(parameters, "parameters"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Started, [&] { m_request->analyze(parameters->value()); });
}

void QmlPortalAnalyze::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit publishParametersChanged();
}
