/*
 * The public face of the closest-facility task: it forwards calls to an implementation object and
 * relays that object's two signals as its own. Both constructors finish with connect_signals, so
 * the relays stand before a caller can start a solve.
 */
#include "routing/ClosestFacilityTask.h"

#include "query/online_task.h"
#include "routing/ClosestFacilityResult.h"
#include "routing/Closest_facility_task_impl.h"

namespace VexaRuntimeQt {

ClosestFacilityTask::ClosestFacilityTask(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object(parent)
    , m_impl(new Closest_facility_task_impl(url, credentials, this))
{
    connect_signals();
}

ClosestFacilityTask::ClosestFacilityTask(QObject* parent)
    : Object(parent)
    , m_impl(new Closest_facility_task_impl(this))
{
    connect_signals();
}

ClosestFacilityTask::~ClosestFacilityTask() = default;

void ClosestFacilityTask::connect_signals()
{
    if (!m_impl)
        return;
    // The name may be taken already (another library's registration): it
    // then becomes an alias of that type.
    const char* result_type = "VexaRuntimeQt::ClosestFacilityResult*";
    const int existing = QMetaType::type(result_type);
    if (existing == QMetaType::UnknownType)
        qRegisterMetaType<ClosestFacilityResult*>(result_type);
    else if (existing != qMetaTypeId<ClosestFacilityResult*>())
        QMetaType::registerTypedef(result_type, existing);
    // Queued delivery between threads needs the argument types known to Qt's meta-type system, so
    // both registrations come before the signals are tied.
    register_service_error_type();
    relay_signal(m_impl, &Closest_facility_task_impl::closest_facility_task_complete, this,
        &ClosestFacilityTask::closestFacilityTaskComplete);
    relay_signal(m_impl, &Closest_facility_task_impl::closest_facility_task_error, this,
        &ClosestFacilityTask::closestFacilityTaskError);
}

QString ClosestFacilityTask::url() const
{
    return m_impl->url();
}

// The caller gets the implementation's own object, not a copy: changes made to it show in what
// later calls return, and it must not be deleted.
ClosestFacilityTaskParameters* ClosestFacilityTask::defaultParameters()
{
    return m_impl->default_parameters();
}

// Returns no outcome; that comes through the complete or error signal, so connect them before
// calling. The pointer is passed on without a copy.
void ClosestFacilityTask::solve(ClosestFacilityTaskParameters* parameters)
{
    m_impl->solve(parameters);
}

} // namespace VexaRuntimeQt
