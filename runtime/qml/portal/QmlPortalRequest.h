#pragma once

#include "portal/QmlPortalTask.h"

// A portal task over one public `Request` that it makes and owns. It has no
// meta-object of its own: the `Wrapper` declares its properties and signals,
// and this base emits them through the wrapper.
template <typename Wrapper, typename Request>
class QmlPortalRequest : public QmlPortalTask
{
public:
    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

protected:
    explicit QmlPortalRequest(QObject* parent)
        : QmlPortalTask(parent)
        , m_request(new Request(this))
    {
        useTask(m_request);
    }
    // The request is a child deleted after the wrapper's part is gone: its
    // last signals must not reach the wrapper.
    ~QmlPortalRequest() override { disconnect(m_request, nullptr, this, nullptr); }

    Wrapper* wrapper() { return static_cast<Wrapper*>(this); }

    Request* m_request;
};
