#include "portal/Portal_publish_item_impl.h"

#include "portal/Portal.h"
#include "portal/PortalItemInfo.h"
#include "portal/PortalProgressInfo.h"
#include "portal/Portal_check_status.h"
#include "portal/Portal_start_publish_item.h"
#include "portal/portal_errors.h"
#include "vocabulary/portal_rest_keys.h"

#include <algorithm>

namespace VexaRuntimeQt {

namespace {

constexpr int published = 33;
constexpr int processing = 66;
constexpr int done = 100;
constexpr int job_failed = -1;

} // namespace

Portal_publish_item_impl::Portal_publish_item_impl(QObject* parent)
    : PortalTask(parent)
    , start_task(new Portal_start_publish_item(this))
    , check_task(new Portal_check_status(this))
{
    connect(start_task, &PortalTask::requestComplete, this,
        &Portal_publish_item_impl::on_start_publish_item_request_complete);
    connect(
        start_task, &PortalTask::requestError, this, &Portal_publish_item_impl::on_start_publish_item_request_error);
    connect(
        check_task, &PortalTask::requestComplete, this, &Portal_publish_item_impl::on_check_status_request_complete);
    connect(check_task, &PortalTask::requestError, this, &Portal_publish_item_impl::on_check_status_request_error);
    m_poll.setSingleShot(true);
    connect(&m_poll, &QTimer::timeout, this, &Portal_publish_item_impl::check_status);
}

Portal_publish_item_impl::~Portal_publish_item_impl()
{
    disconnect(start_task, nullptr, this, nullptr);
    disconnect(check_task, nullptr, this, nullptr);
}

void Portal_publish_item_impl::set_polling(int first_pause, int longest_pause, qint64 limit)
{
    m_first_pause = first_pause;
    m_longest_pause = longest_pause;
    m_limit = limit;
}

Portal* Portal_publish_item_impl::parent_portal() const
{
    auto* owner = qobject_cast<PortalTask*>(parent());
    return owner ? owner->portal() : nullptr;
}

void Portal_publish_item_impl::publishItem(const PortalPublishItemParameters& parameters)
{
    if (!parent()) {
        fail(portal_error(portal_error_invalid_portal));
        return;
    }
    // A new job replaces a job still being followed.
    m_poll.stop();
    m_status = PortalStatusUnknown;
    start_task->setPortal(parent_portal());
    start_task->start(parameters);
}

QList<PortalServiceInfo> Portal_publish_item_impl::services() const
{
    return start_task->services();
}

void Portal_publish_item_impl::emit_progress(int percentage)
{
    PortalProgressInfo progress;
    progress.setProgressPercentage(percentage);
    emit requestProgress(progress);
}

void Portal_publish_item_impl::on_start_publish_item_request_complete()
{
    setResponseValue(start_task->responseValue());
    emit_progress(published);
    m_pause = m_first_pause;
    m_polling_since.start();
    check_status();
}

void Portal_publish_item_impl::on_start_publish_item_request_error(const ServiceError& error)
{
    setResponseValue(start_task->responseValue());
    fail(error);
}

void Portal_publish_item_impl::check_status()
{
    const QList<PortalServiceInfo> found = services();
    if (found.isEmpty()) {
        fail(portal_error(portal_error_invalid_parameter));
        return;
    }
    const QString service_item_id = found.first().serviceItemId();
    const QString job_id = found.first().jobId();
    Portal* portal = parent_portal();
    if (!portal) {
        fail(portal_error(portal_error_invalid_portal));
        return;
    }
    start_task->setPortal(portal);
    check_task->setPortal(portal);
    if (portal->user().username().isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_user));
        return;
    }
    if (service_item_id.isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_item));
        return;
    }
    if (job_id.isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_job));
        return;
    }
    PortalItemInfo item;
    item.setItemId(service_item_id);
    check_task->check(item, job_id);
}

void Portal_publish_item_impl::on_check_status_request_complete()
{
    const PortalRestValue reply = check_task->responseValue();
    m_status = reply.item(portal_key::status).toStatus();
    if (m_status == PortalStatusProcessing) {
        emit_progress(processing);
        if (m_polling_since.elapsed() >= m_limit) {
            fail(portal_error(portal_error_invalid_portal_job));
            return;
        }
        m_poll.start(m_pause);
        m_pause = std::min(m_pause * 2, m_longest_pause);
        return;
    }
    emit_progress(done);
    if (m_status == PortalStatusFailed) {
        QString message = reply.item(portal_key::statusMessage).toString();
        if (message.isEmpty())
            message = reply.item(portal_key::message).toString();
        if (message.isEmpty())
            message = QStringLiteral("Publishing failed");
        fail(ServiceError(job_failed, message, message));
        return;
    }
    emit requestComplete();
}

void Portal_publish_item_impl::on_check_status_request_error(const ServiceError& error)
{
    setResponseValue(check_task->responseValue());
    fail(error);
}

} // namespace VexaRuntimeQt
