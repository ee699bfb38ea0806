#include "network/NetworkRequestHeaders.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(NetworkRequestHeaders, NamedPropertiesAreViewsOfTheirKeys)
{
    NetworkRequestHeaders headers;
    QSignalSpy referer(&headers, &NetworkRequestHeaders::refererChanged);
    QSignalSpy userAgent(&headers, &NetworkRequestHeaders::userAgentChanged);

    // referrer is an alias of referer.
    headers.setProperty("referrer", QStringLiteral("https://a.example/"));
    EXPECT_EQ(headers.referer(), QStringLiteral("https://a.example/"));
    EXPECT_EQ(headers.value(QStringLiteral("Referer")).toString(), QStringLiteral("https://a.example/"));
    EXPECT_EQ(referer.count(), 1);
    headers.setProperty("referrer", QStringLiteral("https://a.example/"));
    EXPECT_EQ(referer.count(), 1);

    // Changes through the map do not emit the named properties' signals.
    headers.setJson({ { QStringLiteral("User-Agent"), QStringLiteral("Agent/2") } });
    EXPECT_EQ(headers.userAgent(), QStringLiteral("Agent/2"));
    EXPECT_EQ(userAgent.count(), 0);
    headers.setUserAgent(QStringLiteral("Agent/3"));
    EXPECT_EQ(userAgent.count(), 1);
    EXPECT_EQ(headers.keys(), (QStringList { QStringLiteral("Referer"), QStringLiteral("User-Agent") }));
}

TEST(NetworkRequestHeaders, ValuesWrittenDuringCreationWaitForItsEnd)
{
    NetworkRequestHeaders headers;
    QSignalSpy changes(&headers, &QQmlPropertyMap::valueChanged);
    headers.classBegin();
    headers.setUserAgent(QStringLiteral("Agent/1"));
    EXPECT_EQ(headers.userAgent(), QStringLiteral("Agent/1"));
    EXPECT_FALSE(headers.containsKey(QStringLiteral("User-Agent")));
    headers.componentComplete();
    EXPECT_EQ(headers.value(QStringLiteral("User-Agent")).toString(), QStringLiteral("Agent/1"));
    EXPECT_EQ(changes.count(), 1);
}

} // namespace
