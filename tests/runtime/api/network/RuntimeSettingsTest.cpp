/*
 * Checks two settings that live for the whole process: the proxy that setupProxy stores and
 * runtimeProxy hands out, and the do_post switch. What one test sets is still there for the next,
 * so each proxy test calls setupProxy before it reads. The switch test needs the flag untouched
 * before it and leaves it off.
 */
#include "network/UserCredentials.h"
#include "network/do_post_setting.h"
#include "network/runtime_proxy.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace RuntimeSettingsTest {

TEST(RuntimeProxy, TakesHostAndPortFromTheUrl)
{
    // Port 0 stands for no usable port: none given, not a number, or out of range. 70000 exceeds
    // 65535 and would wrap to 4464 if it were simply cut to 16 bits.
    const struct
    {
        const char* url;
        QNetworkProxy::ProxyType type;
        const char* host;
        quint16 port;
    } cases[] = {
        { "http://proxy.example:8080", QNetworkProxy::HttpProxy, "proxy.example", 8080 },
        { "proxy.example:8080", QNetworkProxy::HttpProxy, "proxy.example", 8080 },
        { "socks5://proxy.example:1080", QNetworkProxy::Socks5Proxy, "proxy.example", 1080 },
        { "http://proxy.example", QNetworkProxy::HttpProxy, "proxy.example", 0 },
        { "proxy.example/path", QNetworkProxy::HttpProxy, "proxy.example/path", 0 },
        { "proxy.example:port", QNetworkProxy::HttpProxy, "proxy.example", 0 },
        { "proxy.example:70000", QNetworkProxy::HttpProxy, "proxy.example", 0 },
    };
    for (const auto& c : cases) {
        setupProxy(QString::fromUtf8(c.url), c.type, nullptr);
        const QNetworkProxy proxy = runtimeProxy();
        EXPECT_EQ(proxy.hostName(), QString::fromUtf8(c.host)) << c.url;
        EXPECT_EQ(proxy.port(), c.port) << c.url;
        EXPECT_EQ(proxy.type(), c.type) << c.url;
    }
}

TEST(RuntimeProxy, KeepsItsUserWithoutNewCredentials)
{
    UserCredentials credentials;
    credentials.setUserAccount(QStringLiteral("proxy-user"), QStringLiteral("proxy-pass"));
    setupProxy(QStringLiteral("http://first.example:3128"), QNetworkProxy::HttpProxy, &credentials);
    // Null credentials replace host and port but leave the stored user and password.
    setupProxy(QStringLiteral("http://second.example:3129"), QNetworkProxy::HttpProxy, nullptr);
    QNetworkProxy proxy = runtimeProxy();
    EXPECT_EQ(proxy.hostName(), QStringLiteral("second.example"));
    EXPECT_EQ(proxy.user(), QStringLiteral("proxy-user"));
    EXPECT_EQ(proxy.password(), QStringLiteral("proxy-pass"));

    // Readers hold copies.
    proxy.setHostName(QStringLiteral("changed.example"));
    EXPECT_EQ(runtimeProxy().hostName(), QStringLiteral("second.example"));

    UserCredentials other;
    // New credentials replace the old pair as a whole: the empty password must clear proxy-pass,
    // not let it stay beside u2.
    other.setUserAccount(QStringLiteral("u2"), QString());
    setupProxy(QStringLiteral("third.example:1"), QNetworkProxy::HttpProxy, &other);
    EXPECT_EQ(runtimeProxy().user(), QStringLiteral("u2"));
    EXPECT_TRUE(runtimeProxy().password().isEmpty());
}

TEST(DoPost, IsOffUntilSwitchedOn)
{
    EXPECT_FALSE(do_post_enabled());
    set_do_post_enabled(true);
    EXPECT_TRUE(do_post_enabled());
    set_do_post_enabled(false);
    EXPECT_FALSE(do_post_enabled());
}

} // namespace RuntimeSettingsTest
