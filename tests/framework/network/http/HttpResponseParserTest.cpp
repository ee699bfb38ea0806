// The response reader of streamed uploads: every framing, fed whole and
// one byte at a time, and the replies it must refuse.

#include "network/http/HttpResponseParser.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char* name;
    QByteArray wire;
    bool closed; // the connection ends after the bytes
    HttpResponseParser::State state;
    // Status and body are compared only when state is Complete, so the cases that end Invalid just
    // hold 0 and an empty body.
    int status;
    QByteArray body;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class HttpResponseParsing : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(HttpResponseParsing, WholeAndByteByByteAgree)
{
    const ParseCase& c = GetParam();
    for (const bool byteByByte : { false, true }) {
        // A parser carries its state from one feed to the next, so each pass needs a new one and
        // an empty body.
        HttpResponseParser parser;
        QByteArray body;
        if (byteByByte) {
            // Single bytes put a break at every possible place, such as between \r and \n or
            // inside a chunk size, so nothing may rely on a token arriving whole.
            for (char byte : c.wire)
                parser.feed(QByteArray(1, byte), &body);
        } else {
            parser.feed(c.wire, &body);
        }
        // The end of the connection completes a body without a length, as in "until close", but
        // makes a reply Invalid when 5 of 9 promised bytes have come.
        if (c.closed)
            parser.finishStream();
        EXPECT_EQ(parser.state(), c.state) << "byte by byte: " << byteByByte;
        if (c.state == HttpResponseParser::State::Complete) {
            EXPECT_EQ(parser.status(), c.status);
            EXPECT_EQ(body, c.body) << "byte by byte: " << byteByByte;
        }
    }
}

// Chunk sizes are hexadecimal: 4 takes "Wiki" and A takes the ten bytes of " pedia in ", while the
// extension after the semicolon and the trailer stay out of the body. The 204 has neither a length
// nor a close, so it must complete at the end of its headers. A length of -1 must be refused
// rather than read as a number.
INSTANTIATE_TEST_SUITE_P(Framings, HttpResponseParsing,
    ::testing::Values(ParseCase { "length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false,
                          HttpResponseParser::State::Complete, 200, "hello" },
        ParseCase { "bytes past the length are not body", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhello", false,
            HttpResponseParser::State::Complete, 200, "he" },
        ParseCase { "chunked with extension and trailer",
            "HTTP/1.1 201 Created\r\nTransfer-Encoding: chunked\r\n\r\n4;x=1\r\nWiki\r\nA\r\n pedia in \r\n0\r\n"
            "Trailer: 1\r\n\r\n",
            false, HttpResponseParser::State::Complete, 201, "Wiki pedia in " },
        ParseCase { "until close", "HTTP/1.0 500 Oops\r\nX: y\r\n\r\nfailed", true, HttpResponseParser::State::Complete,
            500, "failed" },
        ParseCase { "interim response skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\nX: y\r\n\r\n",
            false, HttpResponseParser::State::Complete, 204, "" },
        ParseCase { "cut short before the length", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello", true,
            HttpResponseParser::State::Invalid, 0, "" },
        ParseCase { "cut short in the headers", "HTTP/1.1 200 OK\r\nContent-Le", true,
            HttpResponseParser::State::Invalid, 0, "" },
        ParseCase { "not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, HttpResponseParser::State::Invalid, 0, "" },
        ParseCase { "bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
            HttpResponseParser::State::Invalid, 0, "" },
        ParseCase { "negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false,
            HttpResponseParser::State::Invalid, 0, "" }));

TEST(HttpResponseParser, HeadersKeepTheirOrderAndAreFoundWithoutCase)
{
    HttpResponseParser parser;
    QByteArray body;
    parser.feed("HTTP/1.1 302 Found\r\nLocation: /next\r\nSet-Cookie: a=1\r\nSet-Cookie: b=2\r\n"
                "Content-Length: 0\r\n\r\n",
        &body);
    // The zero length completes the reply at the blank line, without finishStream().
    ASSERT_TRUE(parser.isComplete());
    EXPECT_EQ(parser.reasonPhrase(), QByteArray("Found"));
    EXPECT_EQ(parser.header("location"), QByteArray("/next"));
    // Both Set-Cookie lines must stay separate entries, because cookies can't be joined into one
    // value. Counting from 0 after Location, the second is at index 2; the ASSERT guards that
    // access.
    ASSERT_EQ(parser.headers().size(), 4);
    EXPECT_EQ(parser.headers().at(2).second, QByteArray("b=2"));
    EXPECT_EQ(parser.contentLength(), 0);
}

TEST(HttpResponseParser, EndlessLineIsRefused)
{
    HttpResponseParser parser;
    QByteArray body;
    parser.feed("HTTP/1.1 200 OK\r\nX: ", &body);
    // With "X: " already fed, the line is three bytes over the limit and has no end yet. The
    // parser must refuse it now, since waiting for the line end would let a server make it store
    // data without bound.
    const QByteArray filler(HttpResponseParser::kMaxLineLength, 'a');
    parser.feed(filler, &body);
    EXPECT_TRUE(parser.isInvalid());
}

} // namespace
