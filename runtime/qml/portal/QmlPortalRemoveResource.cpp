/*
 * Wraps a remove-resource request for QML: the constructor makes it and registers it with
 * useTask(), and removeResource() starts it through startRequest().
 */
#include "portal/QmlPortalRemoveResource.h"

QmlPortalRemoveResource::QmlPortalRemoveResource(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalRemoveResource(this))
{
    useTask(m_request);
}

QmlPortalRemoveResource::~QmlPortalRemoveResource()
{
    disconnect(m_request, nullptr, this, nullptr);
}

bool QmlPortalRemoveResource::success() const
{
    return m_request->success();
}

void QmlPortalRemoveResource::setSuccess(bool value)
{
    // An equal value is dropped without a signal, so a handler writing the same value back does
    // not loop.
    if (value == success())
        return;
    m_request->setSuccess(value);
    emit successChanged();
}

void QmlPortalRemoveResource::removeResource(const QString& key)
{
    startRequest(Q_FUNC_INFO, WhileBusy::Started, [&] { m_request->removeResource(key); });
}

void QmlPortalRemoveResource::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit successChanged();
}
