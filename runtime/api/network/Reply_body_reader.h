#pragma once

#include "common/json/JSON_parser.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace VexaRuntimeQt {

// What the walk over a reply body's top-level members found besides what
// its reader took: whether the body was an object of members and how it
// ended, and its "error" member.
struct Reply_body_walk
{
    // The body opened as a JSON object and at least one member was read whole.
    bool has_members = false;
    // The object closed.
    bool closed = false;
    // The last "error" member was there, and whether it was an object.
    bool has_error = false;
    bool error_is_object = false;
    // The text of the last "error" member that was an object.
    std::string error_object;
};

// Reads a reply body in the one walk over its top-level members that also
// finds its "error" member (by itself, the walk reads nothing else). The
// network manager classifies every connect reply by that walk; a request
// that carries a reader of its own (Connect_message's body_reader) has its
// body read by it in the same walk, so that a reply of megabytes is not
// walked once to be classified and again to be read.
class Reply_body_reader
{
public:
    virtual ~Reply_body_reader() = default;

    // The body as the network hands it over, read as its UTF-8 text is (up to
    // a first NUL byte, bytes that are no UTF-8 read as U+FFFD), handing
    // every member but "error" to member().
    const Reply_body_walk& read(const QByteArray& body);
    // A text as it is.
    const Reply_body_walk& read_text(const QString& text);
    // Whether the body is the one read last: after a transport failure or a
    // failed token request a request is answered with a document the
    // network layer made, which its reader has not seen.
    bool has_read(const QByteArray& body) const;
    const Reply_body_walk& walk() const { return walk_; }

protected:
    // A new body: what the last one gave is forgotten.
    virtual void restart() { }
    // A top-level member other than "error", the parser on its first token;
    // what it leaves of a container unread is skipped. A throw ends the walk
    // as malformed text does.
    virtual void member(Vexa_runtimecore::Common::JSON_parser& parser, const std::string& key,
        Vexa_runtimecore::Common::JSON_token token);

private:
    void walk_utf8(const char* data, std::size_t size);

    QByteArray body_;
    bool has_body_ = false;
    Reply_body_walk walk_;
};

} // namespace VexaRuntimeQt
