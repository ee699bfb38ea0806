#pragma once

#include "portal/QmlPortalRequest.h"
#include "portal/QmlPortalResultList.h"

#include <QQmlListProperty>

// A portal search over one public `Request`, page by page: the paging
// values, whose setters write and signal only real changes, and the
// `results` of the last page as `Info` wrappers of public `Value`s.
template <typename Wrapper, typename Request, typename Info, typename Value>
class QmlPortalSearchRequest : public QmlPortalRequest<Wrapper, Request>
{
public:
    int nextStart() const { return this->m_request->nextStart(); }
    void setNextStart(int value);
    int limit() const { return this->m_request->limit(); }
    void setLimit(int value);
    QString query() const { return this->m_request->query(); }
    void setQuery(const QString& value);
    int start() const { return this->m_request->start(); }
    void setStart(int value);
    int totalResults() const { return this->m_request->total(); }
    void setTotalResults(int value);
    QQmlListProperty<Info> results() { return m_results.property(this); }

protected:
    explicit QmlPortalSearchRequest(QObject* parent)
        : QmlPortalRequest<Wrapper, Request>(parent)
        , m_results([this] { return this->m_request->results(); })
    { }

    void emitAllChanged() override;

private:
    QmlPortalResultList<Info, Value> m_results;
};

template <typename Wrapper, typename Request, typename Info, typename Value>
void QmlPortalSearchRequest<Wrapper, Request, Info, Value>::setNextStart(int value)
{
    if (value == nextStart())
        return;
    this->m_request->setNextStart(value);
    emit this->wrapper()->nextStartChanged();
}

template <typename Wrapper, typename Request, typename Info, typename Value>
void QmlPortalSearchRequest<Wrapper, Request, Info, Value>::setLimit(int value)
{
    if (value == limit())
        return;
    this->m_request->setLimit(value);
    emit this->wrapper()->limitChanged();
}

template <typename Wrapper, typename Request, typename Info, typename Value>
void QmlPortalSearchRequest<Wrapper, Request, Info, Value>::setQuery(const QString& value)
{
    if (value == query())
        return;
    this->m_request->setQuery(value);
    emit this->wrapper()->queryChanged();
}

template <typename Wrapper, typename Request, typename Info, typename Value>
void QmlPortalSearchRequest<Wrapper, Request, Info, Value>::setStart(int value)
{
    if (value == start())
        return;
    this->m_request->setStart(value);
    emit this->wrapper()->startChanged();
}

template <typename Wrapper, typename Request, typename Info, typename Value>
void QmlPortalSearchRequest<Wrapper, Request, Info, Value>::setTotalResults(int value)
{
    if (value == totalResults())
        return;
    this->m_request->setTotal(value);
    emit this->wrapper()->totalResultsChanged();
}

template <typename Wrapper, typename Request, typename Info, typename Value>
void QmlPortalSearchRequest<Wrapper, Request, Info, Value>::emitAllChanged()
{
    m_results.drop();
    QmlPortalTask::emitAllChanged();
    Wrapper* wrapper = this->wrapper();
    emit wrapper->nextStartChanged();
    emit wrapper->limitChanged();
    emit wrapper->queryChanged();
    emit wrapper->startChanged();
    emit wrapper->totalResultsChanged();
    emit wrapper->resultsChanged();
}
