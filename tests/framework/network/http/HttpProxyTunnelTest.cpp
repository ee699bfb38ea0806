// The CONNECT exchange of uploads through an HTTP proxy: the request, the
// replies that open or refuse a tunnel, and the ones that must be refused.

#include "network/http/HttpProxyTunnel.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QUrl>

namespace {

struct TunnelCase
{
    const char* name;
    QByteArray wire;
    // The state expected once all the bytes have been offered; Waiting here means that the reply
    // is still incomplete at its end.
    HttpProxyTunnel::State state;
    int status;
    QByteArray left; // bytes the reply must leave unread
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TunnelCase. Failures then show the case name instead of a dump of the fields.
void PrintTo(const TunnelCase& c, std::ostream* os)
{
    *os << c.name;
}

class HttpProxyTunnelReply : public ::testing::TestWithParam<TunnelCase>
{
};

// Whole, and in two pieces that split a line: reading waits for the rest.
TEST_P(HttpProxyTunnelReply, WholeAndSplitAgree)
{
    const TunnelCase& c = GetParam();
    // The first pass offers everything, the second half: the 16 bytes of "HTTP/1.1 204\r\n\r\n"
    // are cut after 8, before the status.
    for (const int split : { int(c.wire.size()), int(c.wire.size() / 2) }) {
        QByteArray wire = c.wire.left(split);
        // The buffer reads from wire itself, so bytes appended below become readable at the
        // current position. Unbuffered keeps QIODevice from reading ahead into a buffer of its
        // own.
        QBuffer socket(&wire);
        ASSERT_TRUE(socket.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        HttpProxyTunnel tunnel;
        HttpProxyTunnel::State state = tunnel.read(socket);
        // The first half may already settle the outcome. The rest is then not offered, and that
        // early verdict is the one compared.
        if (split < c.wire.size() && state == HttpProxyTunnel::State::Waiting) {
            wire += c.wire.mid(split);
            state = tunnel.read(socket);
        }
        EXPECT_EQ(int(state), int(c.state)) << split;
        EXPECT_EQ(tunnel.status(), c.status) << split;
        // Only an open tunnel has a next reader for the remaining bytes, so left is not looked at
        // in the other cases.
        if (c.state == HttpProxyTunnel::State::Open) {
            EXPECT_EQ(socket.readAll(), c.left);
        }
    }
}

// The value alone fills the whole limit, so the status line and header name before it push the
// reply over.
const QByteArray kLongValue(HttpProxyTunnel::kMaxReplySize, 'a');

// In "open" the three bytes after the blank line belong to the tunnel and must stay in the socket.
// "head not ended" reports 200 while still waiting, since the status is known before the headers
// end. "endless head" has short lines but 8000 of 10 bytes each, 80000 in all, so the limit must
// cover the total and not just one line.
INSTANTIATE_TEST_SUITE_P(Replies, HttpProxyTunnelReply,
    ::testing::Values(TunnelCase { "open", "HTTP/1.1 200 Connection established\r\n\r\n\x16\x03\x01",
                          HttpProxyTunnel::State::Open, 200, "\x16\x03\x01" },
        TunnelCase { "interim skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\r\nVia: 1.1 gate\r\n\r\n",
            HttpProxyTunnel::State::Open, 200, "" },
        TunnelCase { "no reason phrase", "HTTP/1.1 204\r\n\r\n", HttpProxyTunnel::State::Open, 204, "" },
        TunnelCase { "challenge", "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic\r\n\r\n",
            HttpProxyTunnel::State::Refused, 407, "" },
        TunnelCase { "head not ended", "HTTP/1.1 200 OK\r\nVia: gate\r\n", HttpProxyTunnel::State::Waiting, 200, "" },
        TunnelCase { "not http", "SSH-2.0-server\r\n\r\n", HttpProxyTunnel::State::Invalid, 0, "" },
        TunnelCase { "bad status", "HTTP/1.1 2x0 OK\r\n\r\n", HttpProxyTunnel::State::Invalid, 0, "" },
        TunnelCase {
            "endless line", "HTTP/1.1 200 OK\r\nX-Pad: " + kLongValue, HttpProxyTunnel::State::Invalid, 200, "" },
        TunnelCase { "endless head", "HTTP/1.1 200 OK\r\n" + QByteArray("X-Pad: a\r\n").repeated(8000) + "\r\n",
            HttpProxyTunnel::State::Invalid, 200, "" }));

TEST(HttpProxyTunnel, RequestNamesTheHostAndPort)
{
    EXPECT_EQ(HttpProxyTunnel::request(QUrl(QStringLiteral("https://127.0.0.1:8443/upload?x=1"))),
        QByteArray("CONNECT 127.0.0.1:8443 HTTP/1.1\r\nHost: 127.0.0.1:8443\r\n\r\n"));
    // Without a port in the URL, the default for https, 443, must be written out, as CONNECT needs
    // one.
    EXPECT_EQ(HttpProxyTunnel::request(QUrl(QStringLiteral("https://portal.test/sharing"))),
        QByteArray("CONNECT portal.test:443 HTTP/1.1\r\nHost: portal.test:443\r\n\r\n"));
    // QUrl::host() gives an IPv6 address without its brackets, yet the request needs them to tell
    // the address from the port.
    EXPECT_EQ(HttpProxyTunnel::request(QUrl(QStringLiteral("https://[::1]:8443/"))),
        QByteArray("CONNECT [::1]:8443 HTTP/1.1\r\nHost: [::1]:8443\r\n\r\n"));
}

} // namespace
