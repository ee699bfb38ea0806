#pragma once

#include "portal/PortalPublishItemParameters.h"
#include "portal/PortalServiceInfo.h"
#include "portal/PortalTask.h"
#include "portal/portal_enumerations.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>

namespace VexaRuntimeQt {

class Portal_check_status;
class Portal_start_publish_item;

// A publishing job: the publish request, then the status of the first
// service's job, asked again while it is processing. Polls wait a pause that
// starts at `first_pause_ms` and doubles up to `longest_pause_ms`; a job
// still processing after `limit_ms` ends in "Invalid Portal Job". Its parent
// is the PortalPublishItem whose portal it publishes to.
class Portal_publish_item_impl : public PortalTask
{
    Q_OBJECT
public:
    static constexpr int first_pause_ms = 250;
    static constexpr int longest_pause_ms = 5000;
    static constexpr qint64 limit_ms = 30 * 60 * 1000;

    explicit Portal_publish_item_impl(QObject* parent = nullptr);
    ~Portal_publish_item_impl() override;

    void publishItem(const PortalPublishItemParameters& parameters);
    QList<PortalServiceInfo> services() const;
    PortalStatus status() const { return m_status; }
    // Shorter pauses and limit, for a test that follows a job to its end.
    void set_polling(int first_pause, int longest_pause, qint64 limit);

private slots:
    void on_start_publish_item_request_complete();
    void on_start_publish_item_request_error(const VexaRuntimeQt::ServiceError& error);
    void on_check_status_request_complete();
    void on_check_status_request_error(const VexaRuntimeQt::ServiceError& error);

private:
    Portal* parent_portal() const;
    void check_status();
    void emit_progress(int percentage);

    Portal_start_publish_item* start_task;
    Portal_check_status* check_task;
    QTimer m_poll;
    QElapsedTimer m_polling_since;
    int m_pause = first_pause_ms;
    int m_first_pause = first_pause_ms;
    int m_longest_pause = longest_pause_ms;
    qint64 m_limit = limit_ms;
    PortalStatus m_status = PortalStatusUnknown;
};

} // namespace VexaRuntimeQt
