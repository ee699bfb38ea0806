#include "portal/QmlPortalSearchGroups.h"

#include "portal/QmlPortalGroupInfo.h"
#include "portal/QmlPortalSearchParameters.h"

QmlPortalSearchGroups::QmlPortalSearchGroups(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalSearchGroups(this))
    , m_results([this] { return m_request->results(); })
{
    useTask(m_request);
}

QmlPortalSearchGroups::~QmlPortalSearchGroups()
{
    disconnect(m_request, nullptr, this, nullptr);
}

int QmlPortalSearchGroups::nextStart() const
{
    return m_request->nextStart();
}

void QmlPortalSearchGroups::setNextStart(int value)
{
    if (value == nextStart())
        return;
    m_request->setNextStart(value);
    emit nextStartChanged();
}

int QmlPortalSearchGroups::limit() const
{
    return m_request->limit();
}

void QmlPortalSearchGroups::setLimit(int value)
{
    if (value == limit())
        return;
    m_request->setLimit(value);
    emit limitChanged();
}

QString QmlPortalSearchGroups::query() const
{
    return m_request->query();
}

void QmlPortalSearchGroups::setQuery(const QString& value)
{
    if (value == query())
        return;
    m_request->setQuery(value);
    emit queryChanged();
}

int QmlPortalSearchGroups::start() const
{
    return m_request->start();
}

void QmlPortalSearchGroups::setStart(int value)
{
    if (value == start())
        return;
    m_request->setStart(value);
    emit startChanged();
}

int QmlPortalSearchGroups::totalResults() const
{
    return m_request->total();
}

void QmlPortalSearchGroups::setTotalResults(int value)
{
    if (value == totalResults())
        return;
    m_request->setTotal(value);
    emit totalResultsChanged();
}

QQmlListProperty<QmlPortalGroupInfo> QmlPortalSearchGroups::results()
{
    return m_results.property(this);
}

void QmlPortalSearchGroups::searchGroups(QmlPortalSearchParameters* searchParameters)
{
    if (!checkArgument(searchParameters, "searchParameters"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchGroups(searchParameters->value()); });
}

void QmlPortalSearchGroups::searchNextGroups()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchNextGroups(); }, InProgress::WhenSent);
}

void QmlPortalSearchGroups::searchPreviousGroups()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchPreviousGroups(); }, InProgress::WhenSent);
}

void QmlPortalSearchGroups::emitAllChanged()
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
