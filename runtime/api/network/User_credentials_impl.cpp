/*
 * Copies and replaces the credentials as a whole under the read-write lock, and brings the change
 * signal to the thread this object lives on.
 */
#include "network/User_credentials_impl.h"

#include <QMetaObject>
#include <QThread>

#include <utility>

namespace VexaRuntimeQt {

User_credentials_impl::User_credentials_impl(QObject* parent)
    : Object_impl(parent)
{ }

User_credentials_impl::~User_credentials_impl() = default;

User_credentials_fields User_credentials_impl::fields() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    return m_fields;
}

void User_credentials_impl::assign(const User_credentials_fields& fields)
{
    // Declared before the lock, so it is destroyed after it: the swap leaves the old values here,
    // and they are freed once other threads can go on.
    User_credentials_fields replaced = fields;
    std::unique_lock<std::shared_mutex> lock(m_lock);
    replaced.oauth_enabled = m_fields.oauth_enabled || fields.oauth_enabled;
    std::swap(m_fields, replaced);
}

// write() calls this with its lock released, so a slot that runs at once can read the credentials
// without blocking on them.
void User_credentials_impl::notify_changed()
{
    if (QThread::currentThread() == thread()) {
        emit credentials_changed();
        return;
    }
    // Dropped with the object when it goes before the event is delivered.
    QMetaObject::invokeMethod(
        this, [this] { emit credentials_changed(); }, Qt::QueuedConnection);
}

} // namespace VexaRuntimeQt
