#pragma once

#include "network/IdentityManager.h"
#include "network/Network_manager.h"
#include "network/do_post_setting.h"
#include "network/network_meta_types.h"

#include "LocalServerTest.h"

#include <QSslConfiguration>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// One network manager per case against the suite's local stand-in, whose
// certificate the process trusts: each case starts and ends with no stored
// credentials and POST off.
class Manager_on_local_server : public LocalServerTest
{
protected:
    static void SetUpTestSuite()
    {
        LocalServerTest::SetUpTestSuite();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(server->certificatePath());
        QSslConfiguration::setDefaultConfiguration(tls);
        VexaRuntimeQt::register_request_message_types();
    }

    void SetUp() override
    {
        LocalServerTest::SetUp();
        VexaRuntimeQt::IdentityManager::removeAllCredentials();
        VexaRuntimeQt::set_do_post_enabled(false);
        ASSERT_TRUE(manager.initialize());
    }

    void TearDown() override
    {
        VexaRuntimeQt::set_do_post_enabled(false);
        VexaRuntimeQt::IdentityManager::removeAllCredentials();
    }

    // A JSON answer of the stand-in; with `form`, only to the requests whose
    // parameters hold those values.
    static void route(const QString& method, const QString& path, int status, const QVariant& json,
        const QVariantMap& form = QVariantMap())
    {
        QVariantMap r { { QStringLiteral("method"), method }, { QStringLiteral("path"), path },
            { QStringLiteral("status"), status }, { QStringLiteral("json"), json } };
        if (!form.isEmpty())
            r.insert(QStringLiteral("form"), form);
        server->addRoute(r);
    }

    VexaRuntimeQt::Network_manager manager;
};
