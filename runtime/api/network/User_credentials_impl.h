#pragma once

#include "core/Object_impl.h"
#include "network/OAuthClientInfo.h"

#include <QDateTime>
#include <QString>

#include <mutex>
#include <shared_mutex>

namespace VexaRuntimeQt {

// What credentials hold. The type is an AuthenticationType.
struct User_credentials_fields
{
    QString token;
    QString user_name;
    QString password;
    QString token_service_url;
    QString referer;
    // The portal that issued the token: the owning system of a federated
    // server, or the portal signed in to.
    QString owning_system_url;
    QString oauth_code;
    QString refresh_token;
    QString device_id;
    // The issuing portal's URL and "/sharing", after an OAuth token.
    QString sharing_url;
    int type = 0;
    bool ssl_required = false;
    // UTC; null when the token service gave none.
    QDateTime token_expiry;
    OAuthClientInfo oauth_client_info;
    // Set once client information was given; never cleared.
    bool oauth_enabled = false;
};

// The implementation of UserCredentials. The owner's thread sets them while
// network threads read them and clear an expired token, so every member is
// read and written under a read-write lock, and credentials_changed reaches
// the owner's thread whichever thread made the change.
class User_credentials_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit User_credentials_impl(QObject* parent = nullptr);
    ~User_credentials_impl() override;

    // A consistent copy of every member.
    User_credentials_fields fields() const;
    // Replaces every member, the one-way OAuth flag kept set.
    void assign(const User_credentials_fields& fields);

    // Reads under the read lock.
    template <typename Reader>
    auto read(Reader reader) const
    {
        std::shared_lock<std::shared_mutex> lock(m_lock);
        return reader(m_fields);
    }
    // Changes under the write lock; the writer answers whether it changed
    // something that credentials_changed reports. Writers move their values
    // in, so the texts they replace are released after the lock.
    template <typename Writer>
    bool write(Writer writer)
    {
        bool notify = false;
        {
            std::unique_lock<std::shared_mutex> lock(m_lock);
            notify = writer(m_fields);
        }
        if (notify)
            notify_changed();
        return notify;
    }

signals:
    void credentials_changed();

private:
    // Emitted at once on the owner's thread, queued to it from any other.
    void notify_changed();

    mutable std::shared_mutex m_lock;
    User_credentials_fields m_fields;
};

} // namespace VexaRuntimeQt
