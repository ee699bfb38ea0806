#include "portal/QmlPortalSearchUsers.h"

#include "portal/QmlPortalSearchParameters.h"
#include "portal/QmlPortalUserInfo.h"

QmlPortalSearchUsers::QmlPortalSearchUsers(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalSearchUsers(this))
    , m_results([this] { return m_request->results(); })
{
    useTask(m_request);
}

QmlPortalSearchUsers::~QmlPortalSearchUsers()
{
    disconnect(m_request, nullptr, this, nullptr);
}

int QmlPortalSearchUsers::nextStart() const
{
    return m_request->nextStart();
}

void QmlPortalSearchUsers::setNextStart(int value)
{
    if (value == nextStart())
        return;
    m_request->setNextStart(value);
    emit nextStartChanged();
}

int QmlPortalSearchUsers::limit() const
{
    return m_request->limit();
}

void QmlPortalSearchUsers::setLimit(int value)
{
    if (value == limit())
        return;
    m_request->setLimit(value);
    emit limitChanged();
}

QString QmlPortalSearchUsers::query() const
{
    return m_request->query();
}

void QmlPortalSearchUsers::setQuery(const QString& value)
{
    if (value == query())
        return;
    m_request->setQuery(value);
    emit queryChanged();
}

int QmlPortalSearchUsers::start() const
{
    return m_request->start();
}

void QmlPortalSearchUsers::setStart(int value)
{
    if (value == start())
        return;
    m_request->setStart(value);
    emit startChanged();
}

int QmlPortalSearchUsers::totalResults() const
{
    return m_request->total();
}

void QmlPortalSearchUsers::setTotalResults(int value)
{
    if (value == totalResults())
        return;
    m_request->setTotal(value);
    emit totalResultsChanged();
}

QQmlListProperty<QmlPortalUserInfo> QmlPortalSearchUsers::results()
{
    return m_results.property(this);
}

void QmlPortalSearchUsers::searchUsers(QmlPortalSearchParameters* searchParameters)
{
    if (!checkArgument(searchParameters, "searchParameters"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchUsers(searchParameters->value()); });
}

void QmlPortalSearchUsers::searchNextUsers()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchNextUsers(); }, InProgress::WhenSent);
}

void QmlPortalSearchUsers::searchPreviousUsers()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchPreviousUsers(); }, InProgress::WhenSent);
}

void QmlPortalSearchUsers::emitAllChanged()
{
    m_results.drop();
    QmlPortalTask::emitAllChanged();
    emit nextStartChanged();
    emit limitChanged();
    emit queryChanged();
    emit startChanged();
    emit totalResultsChanged();
    emit resultsChanged();
}
