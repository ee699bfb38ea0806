/*
 * Adds an item id and a success flag to a request wrapper, both read straight from the request, so
 * no copy is kept here. The Wrapper class must declare itemIdChanged() and successChanged(): this
 * template has no signals of its own and emits them through wrapper().
 */
#pragma once

#include "portal/QmlPortalRequest.h"

// A portal request on one item of its owner's content, by `itemId`, that
// tells its `success`; the setters write and signal only real changes.
template <typename Wrapper, typename Request>
class QmlPortalItemRequest : public QmlPortalRequest<Wrapper, Request>
{
public:
    // `this->` is required: m_request lives in a base that depends on the template parameters,
    // where an unqualified name is not looked up.
    QString itemId() const { return this->m_request->itemId(); }
    void setItemId(const QString& value);
    bool success() const { return this->m_request->success(); }
    void setSuccess(bool value);

protected:
    explicit QmlPortalItemRequest(QObject* parent)
        : QmlPortalRequest<Wrapper, Request>(parent)
    { }

    void emitAllChanged() override;
};

template <typename Wrapper, typename Request>
void QmlPortalItemRequest<Wrapper, Request>::setItemId(const QString& value)
{
    if (value == itemId())
        return;
    this->m_request->setItemId(value);
    emit this->wrapper()->itemIdChanged();
}

template <typename Wrapper, typename Request>
void QmlPortalItemRequest<Wrapper, Request>::setSuccess(bool value)
{
    if (value == success())
        return;
    this->m_request->setSuccess(value);
    emit this->wrapper()->successChanged();
}

template <typename Wrapper, typename Request>
void QmlPortalItemRequest<Wrapper, Request>::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit this->wrapper()->itemIdChanged();
    emit this->wrapper()->successChanged();
}
