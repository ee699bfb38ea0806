/*
 * Forwards a QML call that adds a resource to the wrapped request, and exposes that request's
 * success flag, which emitAllChanged() announces again after the base's own properties.
 */
#include "portal/QmlPortalAddResource.h"

#include "portal/QmlPortalAddResourceParameters.h"

QmlPortalAddResource::QmlPortalAddResource(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalAddResource(this))
{
    useTask(m_request);
}

QmlPortalAddResource::~QmlPortalAddResource()
{
    disconnect(m_request, nullptr, this, nullptr);
}

bool QmlPortalAddResource::success() const
{
    return m_request->success();
}

void QmlPortalAddResource::setSuccess(bool value)
{
    if (value == success())
        return;
    // The flag lives in the request, so it is written there before the signal: a handler that
    // reads success back already sees the new value.
    m_request->setSuccess(value);
    emit successChanged();
}

void QmlPortalAddResource::addResource(QmlPortalAddResourceParameters* parameters)
{
    if (!checkArgument(parameters, "parameters"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Started, [&] { m_request->addResource(parameters->value()); });
}

void QmlPortalAddResource::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit successChanged();
}
