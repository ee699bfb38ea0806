#include "network/Reply_body_reader.h"

#include <cstring>
#include <memory>

namespace VexaRuntimeQt {

using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

const Reply_body_walk& Reply_body_reader::read(const QByteArray& body)
{
    body_ = body;
    has_body_ = true;
    // The bytes as they are, as far as QString::fromUtf8 takes a byte array.
    const auto* end = static_cast<const char*>(std::memchr(body.constData(), '\0', std::size_t(body.size())));
    const std::size_t size = end ? std::size_t(end - body.constData()) : std::size_t(body.size());
    walk_utf8(body.constData(), size);
    if (!walk_.closed) {
        // The parser refuses bytes that are no UTF-8 where the text read
        // from them holds U+FFFD: only a walk that failed can have met any.
        const QByteArray text = QString::fromUtf8(body).toUtf8();
        if (std::size_t(text.size()) != size || std::memcmp(text.constData(), body.constData(), size) != 0)
            walk_utf8(text.constData(), std::size_t(text.size()));
    }
    return walk_;
}

const Reply_body_walk& Reply_body_reader::read_text(const QString& text)
{
    body_.clear();
    has_body_ = false;
    const QByteArray utf8 = text.toUtf8();
    walk_utf8(utf8.constData(), std::size_t(utf8.size()));
    return walk_;
}

bool Reply_body_reader::has_read(const QByteArray& body) const
{
    // The network layer hands the body it read on unchanged: the same bytes.
    return has_body_ && body.constData() == body_.constData() && body.size() == body_.size();
}

void Reply_body_reader::member(JSON_parser&, const std::string&, JSON_token) { }

void Reply_body_reader::walk_utf8(const char* data, std::size_t size)
{
    restart();
    walk_ = Reply_body_walk();
    try {
        JSON_parser parser(std::make_shared<std::string>(data, size));
        if (parser.next_token() != JSON_token::start_object)
            return;
        for (;;) {
            JSON_token token = parser.next_token();
            if (token == JSON_token::end_object) {
                walk_.closed = true;
                return;
            }
            if (token != JSON_token::field_name)
                return;
            const std::string key = parser.current_string();
            token = parser.next_token();
            const std::size_t before = parser.current_offset();
            if (key == "error") {
                // Taken only once the whole value is read.
                const bool object = token == JSON_token::start_object;
                std::string text = object ? parser.current_value_text() : std::string();
                if (token == JSON_token::start_array)
                    parser.skip_children();
                walk_.has_error = true;
                walk_.error_is_object = object;
                if (object)
                    walk_.error_object = std::move(text);
            } else {
                member(parser, key, token);
                const bool container = token == JSON_token::start_object || token == JSON_token::start_array;
                if (container && parser.current_offset() == before)
                    parser.skip_children();
            }
            walk_.has_members = true;
        }
    } catch (...) {
        // Syntax errors, bad escapes, an unexpected end, exhausted memory,
        // or the reader's own refusal: what was read before stands.
    }
}

} // namespace VexaRuntimeQt
