#include "portal/QmlPortalSearchItems.h"

#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalSearchParameters.h"

QmlPortalSearchItems::QmlPortalSearchItems(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalSearchItems(this))
    , m_results([this] { return m_request->results(); })
{
    useTask(m_request);
}

QmlPortalSearchItems::~QmlPortalSearchItems()
{
    disconnect(m_request, nullptr, this, nullptr);
}

int QmlPortalSearchItems::nextStart() const
{
    return m_request->nextStart();
}

void QmlPortalSearchItems::setNextStart(int value)
{
    if (value == nextStart())
        return;
    m_request->setNextStart(value);
    emit nextStartChanged();
}

int QmlPortalSearchItems::limit() const
{
    return m_request->limit();
}

void QmlPortalSearchItems::setLimit(int value)
{
    if (value == limit())
        return;
    m_request->setLimit(value);
    emit limitChanged();
}

QString QmlPortalSearchItems::query() const
{
    return m_request->query();
}

void QmlPortalSearchItems::setQuery(const QString& value)
{
    if (value == query())
        return;
    m_request->setQuery(value);
    emit queryChanged();
}

int QmlPortalSearchItems::start() const
{
    return m_request->start();
}

void QmlPortalSearchItems::setStart(int value)
{
    if (value == start())
        return;
    m_request->setStart(value);
    emit startChanged();
}

int QmlPortalSearchItems::totalResults() const
{
    return m_request->total();
}

void QmlPortalSearchItems::setTotalResults(int value)
{
    if (value == totalResults())
        return;
    m_request->setTotal(value);
    emit totalResultsChanged();
}

QQmlListProperty<QmlPortalItemInfo> QmlPortalSearchItems::results()
{
    return m_results.property(this);
}

void QmlPortalSearchItems::searchItems(QmlPortalSearchParameters* searchParameters)
{
    if (!checkArgument(searchParameters, "searchParameters"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchItems(searchParameters->value()); });
}

void QmlPortalSearchItems::searchNextItems()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchNextItems(); }, InProgress::WhenSent);
}

void QmlPortalSearchItems::searchPreviousItems()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchPreviousItems(); }, InProgress::WhenSent);
}

void QmlPortalSearchItems::emitAllChanged()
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
