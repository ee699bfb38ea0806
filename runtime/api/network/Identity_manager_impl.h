#pragma once

#include "core/Object_impl.h"

#include <QMap>
#include <QPointer>
#include <QString>

#include <atomic>
#include <mutex>

namespace VexaRuntimeQt {

class UserCredentials;

// The process-wide credential cache: one entry per server key
// (credential_keys.h), read and changed from every network thread and the
// GUI thread under one mutex. Entries are weak: the cache never deletes
// credentials, and credentials leave every entry of theirs when destroyed.
class Identity_manager_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Identity_manager_impl(QObject* parent = nullptr);
    ~Identity_manager_impl() override;

    // Null for an unknown key.
    UserCredentials* credential(const QString& key) const;
    // A copy of the key's credentials without parent, made under the lock
    // (null for an unknown key); `source`, when given, becomes the object
    // copied.
    UserCredentials* copy_of(const QString& key, QPointer<UserCredentials>* source) const;
    void set_credential(const QString& key, UserCredentials* credentials);
    bool remove_key(const QString& key);
    // Every entry of the credentials; true when there was one.
    bool remove_credentials(const UserCredentials* credentials);
    void remove_all();

    bool auto_cache_credentials() const { return m_auto_cache_credentials.load(); }
    void set_auto_cache_credentials(bool on) { m_auto_cache_credentials.store(on); }
    int challenge_timeout_seconds() const { return m_challenge_timeout_seconds.load(); }
    // A negative time-out is ignored.
    void set_challenge_timeout_seconds(int seconds);

signals:
    // (authorize URL, code): the application's answer to oAuthCodeRequired.
    void oauth_code_complete(const QString& url, const QString& code);

private:
    std::atomic<bool> m_auto_cache_credentials;
    mutable std::mutex m_lock;
    QMap<QString, QPointer<UserCredentials>> m_cache;
    std::atomic<int> m_challenge_timeout_seconds;
};

} // namespace VexaRuntimeQt
