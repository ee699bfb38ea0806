/*
 * Holds the credentials cache behind one mutex, so that it can be used from several threads.
 * Entries are QPointers: they do not keep credentials alive, and they read as null once the object
 * is deleted. An entry can therefore exist and still yield nothing, which each lookup answers as
 * if there were no entry.
 */
#include "network/Identity_manager_impl.h"

#include "network/UserCredentials.h"
#include "vocabulary/process_defaults.h"

namespace VexaRuntimeQt {

Identity_manager_impl::Identity_manager_impl(QObject* parent)
    : Object_impl(parent)
    , m_auto_cache_credentials(default_auto_cache_credentials)
    , m_challenge_timeout_seconds(default_challenge_timeout_seconds)
{ }

Identity_manager_impl::~Identity_manager_impl() = default;

// The lock covers the lookup only, and the result is the cached object itself; copy_of gives a
// separate one.
UserCredentials* Identity_manager_impl::credential(const QString& key) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto entry = m_cache.constFind(key);
    return entry == m_cache.cend() ? nullptr : entry->data();
}

UserCredentials* Identity_manager_impl::copy_of(const QString& key, QPointer<UserCredentials>* source) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto entry = m_cache.constFind(key);
    UserCredentials* found = entry == m_cache.cend() ? nullptr : entry->data();
    if (source)
        *source = found;
    // Copied before the lock is released, with no parent, so the caller owns the result.
    return found ? found->createInstance(nullptr) : nullptr;
}

void Identity_manager_impl::set_credential(const QString& key, UserCredentials* credentials)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_cache.insert(key, QPointer<UserCredentials>(credentials));
}

bool Identity_manager_impl::remove_key(const QString& key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_cache.remove(key) > 0;
}

bool Identity_manager_impl::remove_credentials(const UserCredentials* credentials)
{
    std::lock_guard<std::mutex> lock(m_lock);
    bool removed = false;
    for (auto entry = m_cache.begin(); entry != m_cache.end();) {
        // An entry whose credentials went some other way goes too.
        if (entry->isNull() || entry->data() == credentials) {
            // Clearing out a dead entry does not count as a removal; only a match makes the result
            // true.
            removed = removed || entry->data() == credentials;
            entry = m_cache.erase(entry);
        } else {
            ++entry;
        }
    }
    return removed;
}

void Identity_manager_impl::remove_all()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_cache.clear();
}

void Identity_manager_impl::set_challenge_timeout_seconds(int seconds)
{
    // Zero is accepted; a negative value leaves the earlier timeout in force.
    if (seconds >= 0)
        m_challenge_timeout_seconds.store(seconds);
}

} // namespace VexaRuntimeQt
