/*
 * Lists resources for QML one page at a time. The paging numbers live in the request and are read
 * and written there, while m_resources turns the request's result into the list QML sees. A first
 * call names its page, and the next and previous calls leave the choice of page to the request.
 * When everything is announced again, the cached list is dropped before the signals go out.
 */
#include "portal/QmlPortalDownloadResources.h"

#include "portal/QmlPortalResourceInfo.h"

QmlPortalDownloadResources::QmlPortalDownloadResources(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDownloadResources(this))
    , m_resources([this] { return m_request->resources(); })
{
    useTask(m_request);
}

QmlPortalDownloadResources::~QmlPortalDownloadResources()
{
    disconnect(m_request, nullptr, this, nullptr);
}

int QmlPortalDownloadResources::limit() const
{
    return m_request->limit();
}

void QmlPortalDownloadResources::setLimit(int value)
{
    if (value == limit())
        return;
    // Setting a paging number only stores it and signals the change; no download starts until one
    // of the download methods is called.
    m_request->setLimit(value);
    emit limitChanged();
}

int QmlPortalDownloadResources::nextStart() const
{
    return m_request->nextStart();
}

void QmlPortalDownloadResources::setNextStart(int value)
{
    if (value == nextStart())
        return;
    m_request->setNextStart(value);
    emit nextStartChanged();
}

QQmlListProperty<QmlPortalResourceInfo> QmlPortalDownloadResources::resources()
{
    // Passes this object as the owner of the list property, which QML then uses to reach the
    // entries.
    return m_resources.property(this);
}

int QmlPortalDownloadResources::start() const
{
    return m_request->start();
}

void QmlPortalDownloadResources::setStart(int value)
{
    if (value == start())
        return;
    m_request->setStart(value);
    emit startChanged();
}

int QmlPortalDownloadResources::total() const
{
    return m_request->total();
}

void QmlPortalDownloadResources::setTotal(int value)
{
    if (value == total())
        return;
    m_request->setTotal(value);
    emit totalChanged();
}

void QmlPortalDownloadResources::downloadResources(int start, int num)
{
    // The parameters hide the start() getter here: the page comes from the caller, not from the
    // start property.
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadResources(start, num); });
}

void QmlPortalDownloadResources::downloadNextResources()
{
    // Takes no range, since the request works out the page itself. Unlike downloadResources(), it
    // passes InProgress::Never.
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadNextResources(); }, InProgress::Never);
}

void QmlPortalDownloadResources::downloadPreviousResources()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadPreviousResources(); }, InProgress::Never);
}

void QmlPortalDownloadResources::emitAllChanged()
{
    // Has to come before the first signal, the base's included: a handler may read resources at
    // once and would otherwise get the list built from the previous result.
    m_resources.drop();
    QmlPortalTask::emitAllChanged();
    emit limitChanged();
    emit nextStartChanged();
    emit resourcesChanged();
    emit startChanged();
    emit totalChanged();
}
