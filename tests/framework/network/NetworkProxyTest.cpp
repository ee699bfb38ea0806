#include "network/NetworkProxy.h"

#include <gtest/gtest.h>

#include <QNetworkProxyFactory>
#include <QSignalSpy>

namespace {

// Each test sets the proxy environment the system configuration reads; the
// factory is asked directly, so no connection is ever made.
class NetworkProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : kVariables)
            qunsetenv(name);
    }
    void TearDown() override
    {
        for (const char* name : kVariables)
            qunsetenv(name);
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }

    static QNetworkProxy proxyFor(const char* url)
    {
        return QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QUrl(QString::fromLatin1(url)))).first();
    }

    static constexpr const char* kVariables[] = { "http_proxy", "https_proxy", "all_proxy", "no_proxy" };
};

TEST_F(NetworkProxyTest, WithoutSystemProxyNothingIsEmittedAndNoProxyIsUsed)
{
    // The constructor's own emissions cannot be watched from outside; running
    // the same step again shows what it emits.
    NetworkProxy proxy;
    QSignalSpy type(&proxy, &NetworkProxy::typeChanged);
    QSignalSpy url(&proxy, &NetworkProxy::urlChanged);
    proxy.setSystemProxy();
    EXPECT_EQ(type.count(), 0);
    EXPECT_EQ(url.count(), 0);
    EXPECT_EQ(proxy.type(), NetworkProxy::NoProxy);
    EXPECT_EQ(proxyFor("http://portal.test/").type(), QNetworkProxy::NoProxy);
}

TEST_F(NetworkProxyTest, SystemProxyBecomesTheApplicationProxyAndKeepsTheBypassList)
{
    qputenv("http_proxy", "http://proxy.test:3128");
    qputenv("no_proxy", "intranet.test,.corp.test");

    NetworkProxy proxy;
    EXPECT_EQ(proxy.type(), NetworkProxy::HttpProxy);
    EXPECT_EQ(proxy.url(), QUrl("http://proxy.test:3128"));

    const QNetworkProxy through = proxyFor("https://portal.test/sharing/rest");
    EXPECT_EQ(through.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(through.hostName(), "proxy.test");
    EXPECT_EQ(through.port(), 3128);
    EXPECT_EQ(proxyFor("http://intranet.test/").type(), QNetworkProxy::NoProxy);
    EXPECT_EQ(proxyFor("http://maps.corp.test/").type(), QNetworkProxy::NoProxy);
    EXPECT_EQ(proxyFor("http://notcorp.test/").type(), QNetworkProxy::HttpProxy);
}

TEST_F(NetworkProxyTest, MakingItEmitsBothSignalsWhenTheSystemHasAProxy)
{
    qputenv("http_proxy", "http://proxy.test:8080");
    NetworkProxy proxy;
    QSignalSpy type(&proxy, &NetworkProxy::typeChanged);
    QSignalSpy url(&proxy, &NetworkProxy::urlChanged);
    proxy.setSystemProxy();
    EXPECT_EQ(type.count(), 1);
    EXPECT_EQ(url.count(), 1);
}

TEST_F(NetworkProxyTest, WritingTypeAndUrl)
{
    qputenv("http_proxy", "http://proxy.test:3128");
    NetworkProxy proxy;

    proxy.setType(NetworkProxy::NoProxy);
    EXPECT_EQ(proxyFor("http://portal.test/").type(), QNetworkProxy::NoProxy);
    proxy.setType(NetworkProxy::HttpProxy);
    EXPECT_EQ(proxyFor("http://portal.test/").hostName(), "proxy.test");
    EXPECT_EQ(proxyFor("http://portal.test/").port(), 3128);

    QSignalSpy urlChanged(&proxy, &NetworkProxy::urlChanged);
    proxy.setUrl(QUrl("http://us%40er:p%3Ass@other.test:9000"));
    EXPECT_EQ(urlChanged.count(), 1);
    EXPECT_EQ(proxy.type(), NetworkProxy::HttpProxy);
    const QNetworkProxy used = proxyFor("http://portal.test/");
    EXPECT_EQ(used.user(), "us@er");
    EXPECT_EQ(used.password(), "p:ss");
    EXPECT_EQ(proxy.url().userName(), "us@er");
    EXPECT_EQ(proxy.url().password(), "p:ss");
    EXPECT_EQ(proxy.url().port(), 9000);

    proxy.setUrl(QUrl("http://noport.test"));
    EXPECT_EQ(proxy.url().port(), -1);
    EXPECT_EQ(proxy.url().host(), "noport.test");
}

TEST_F(NetworkProxyTest, ChosenProxyAppliesEverywhereWhenTheSystemHasNone)
{
    NetworkProxy proxy;
    proxy.setType(NetworkProxy::HttpProxy);
    proxy.setUrl(QUrl("http://chosen.test:3128"));
    EXPECT_EQ(proxyFor("http://portal.test/").hostName(), "chosen.test");
    // Local connections are always direct.
    EXPECT_EQ(proxyFor("http://127.0.0.1:8080/").type(), QNetworkProxy::NoProxy);
}

} // namespace
