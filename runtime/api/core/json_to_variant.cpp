#include "core/json_to_variant.h"

#include "common/json/JSON_parser.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace VexaRuntimeQt {

namespace {

using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

// The JSON text as the parser takes it: UTF-8, shared rather than copied again.
std::shared_ptr<std::string> utf8_text(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::make_shared<std::string>(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Builds the values of one document from the parser's tokens. Open containers
// wait on an explicit stack, so the nesting depth costs heap, not native
// stack, and is checked against its limit.
class Variant_builder
{
public:
    explicit Variant_builder(const QString& json)
        : parser_(utf8_text(json))
    { }

    JSON_parser& parser() { return parser_; }

    // The current decoded string or field name.
    QString current_text()
    {
        buffer_.clear();
        parser_.append_current_string(buffer_);
        return QString::fromUtf8(buffer_.data(), static_cast<int>(buffer_.size()));
    }

    // The current field name. Replies repeat the same few names in every
    // element of their arrays: each is decoded once and then shared, which
    // saves the decoding, an allocation a member and the freeing.
    QString current_key()
    {
        buffer_.clear();
        parser_.append_current_string(buffer_);
        if (const auto known = keys_.find(buffer_); known != keys_.end())
            return known->second;
        QString key = QString::fromUtf8(buffer_.data(), static_cast<int>(buffer_.size()));
        // Bounded: a document of ever new names decodes the rest each time.
        if (keys_.size() < max_shared_keys)
            keys_.emplace(buffer_, key);
        return key;
    }

    // Reads a scalar token into `value`; false for a token that is no scalar.
    // A null gives an invalid variant.
    bool read_scalar(JSON_token token, QVariant& value)
    {
        switch (token) {
        case JSON_token::value_string:
            value = current_text();
            return true;
        case JSON_token::value_double:
            value = parser_.current_double();
            return true;
        case JSON_token::value_int32:
            value = static_cast<int>(parser_.current_int32());
            return true;
        case JSON_token::value_int64:
            value = static_cast<qlonglong>(parser_.current_int64());
            return true;
        case JSON_token::value_true:
        case JSON_token::value_false:
            value = token == JSON_token::value_true;
            return true;
        case JSON_token::value_null:
            value = QVariant();
            return true;
        default:
            return false;
        }
    }

    // Reads the container whose start token is current, at nesting `depth`
    // (1 for the outermost), through its end into `value`.
    bool read_container(JSON_token start, int depth, QVariant& value)
    {
        if (depth > max_json_nesting)
            return false;
        std::vector<Frame> open;
        open.emplace_back(start == JSON_token::start_object);
        for (;;) {
            JSON_token token = parser_.next_token();
            if (open.back().is_object) {
                if (token == JSON_token::end_object) {
                    if (close(open, value))
                        return true;
                    continue;
                }
                if (token != JSON_token::field_name)
                    return false;
                open.back().key = current_key();
                token = parser_.next_token();
            } else if (token == JSON_token::end_array) {
                if (close(open, value))
                    return true;
                continue;
            }
            if (token == JSON_token::start_object || token == JSON_token::start_array) {
                if (depth + static_cast<int>(open.size()) > max_json_nesting)
                    return false;
                open.emplace_back(token == JSON_token::start_object);
                continue;
            }
            QVariant scalar;
            if (!read_scalar(token, scalar))
                return false;
            if (token != JSON_token::value_null || open.back().is_object)
                open.back().add(scalar);
        }
    }

    // Walks the value whose token is current as read_member_value reads it,
    // with the same checks and so the same faults, building nothing.
    bool skip_member_value(JSON_token token)
    {
        if (token != JSON_token::start_object && token != JSON_token::start_array)
            return check_scalar(token);
        // At the depth read_member_value reads it.
        constexpr int depth = 2;
        if (depth > max_json_nesting)
            return false;
        // Whether each open container is an object.
        std::vector<bool> open { token == JSON_token::start_object };
        for (;;) {
            token = parser_.next_token();
            if (open.back()) {
                if (token == JSON_token::end_object) {
                    open.pop_back();
                    if (open.empty())
                        return true;
                    continue;
                }
                if (token != JSON_token::field_name)
                    return false;
                decode_current_string();
                token = parser_.next_token();
            } else if (token == JSON_token::end_array) {
                open.pop_back();
                if (open.empty())
                    return true;
                continue;
            }
            if (token == JSON_token::start_object || token == JSON_token::start_array) {
                if (depth + static_cast<int>(open.size()) > max_json_nesting)
                    return false;
                open.push_back(token == JSON_token::start_object);
                continue;
            }
            if (!check_scalar(token))
                return false;
        }
    }

    // Reads the value of a member of the top-level object or array, whose
    // token is current, into `value`.
    bool read_member_value(JSON_token token, QVariant& value)
    {
        if (token == JSON_token::start_object || token == JSON_token::start_array)
            return read_container(token, 2, value);
        return read_scalar(token, value);
    }

private:
    void decode_current_string()
    {
        buffer_.clear();
        parser_.append_current_string(buffer_);
    }

    // read_scalar's decoding without the variant.
    bool check_scalar(JSON_token token)
    {
        switch (token) {
        case JSON_token::value_string:
            decode_current_string();
            return true;
        case JSON_token::value_double:
            static_cast<void>(parser_.current_double());
            return true;
        case JSON_token::value_int32:
            static_cast<void>(parser_.current_int32());
            return true;
        case JSON_token::value_int64:
            static_cast<void>(parser_.current_int64());
            return true;
        case JSON_token::value_true:
        case JSON_token::value_false:
        case JSON_token::value_null:
            return true;
        default:
            return false;
        }
    }

    struct Frame
    {
        explicit Frame(bool object)
            : is_object(object)
        { }

        void add(const QVariant& value)
        {
            if (is_object)
                map.insert(key, value);
            else
                list.append(value);
        }

        bool is_object;
        QString key; // of the member being read
        QVariantMap map;
        QVariantList list;
    };

    // Closes the innermost container: into its parent, or, for the outermost,
    // into `value` (true).
    static bool close(std::vector<Frame>& open, QVariant& value)
    {
        Frame& done = open.back();
        QVariant closed = done.is_object ? QVariant(done.map) : QVariant(done.list);
        open.pop_back();
        if (open.empty()) {
            value.swap(closed);
            return true;
        }
        open.back().add(closed);
        return false;
    }

    static constexpr std::size_t max_shared_keys = 256;

    JSON_parser parser_;
    std::string buffer_;
    std::unordered_map<std::string, QString> keys_;
};

// Walks the members of the JSON object text, handing each one's key and
// first token to `on_member`, which reads or skips the value; false at the
// first fault (syntax errors, bad escapes, an unexpected end, exhausted
// memory) or when `on_member` refuses.
template <typename On_member>
bool walk_object_members(const QString& json, On_member on_member)
{
    try {
        Variant_builder builder(json);
        JSON_parser& parser = builder.parser();
        if (parser.next_token() != JSON_token::start_object)
            return false;
        for (;;) {
            JSON_token token = parser.next_token();
            if (token == JSON_token::end_object)
                return true;
            if (token != JSON_token::field_name)
                return false;
            const QString key = builder.current_key();
            token = parser.next_token();
            if (!on_member(builder, key, token))
                return false;
        }
    } catch (...) {
        return false;
    }
}

} // namespace

bool json_to_variant_map(QVariantMap& out, const QString& json)
{
    return walk_object_members(json, [&](Variant_builder& builder, const QString& key, JSON_token token) {
        QVariant value;
        if (!builder.read_member_value(token, value))
            return false;
        out.insert(key, value);
        return true;
    });
}

bool json_object_member(QVariantMap& out, bool& has_members, const QString& json, const QString& key)
{
    has_members = false;
    return walk_object_members(json, [&](Variant_builder& builder, const QString& member, JSON_token token) {
        if (member == key) {
            QVariant value;
            if (!builder.read_member_value(token, value))
                return false;
            out.insert(key, value);
        } else if (!builder.skip_member_value(token)) {
            return false;
        }
        has_members = true;
        return true;
    });
}

bool json_array_to_variant_list(QVariantList& out, const QString& /*key*/, const QString& array_text)
{
    try {
        Variant_builder builder(array_text);
        JSON_parser& parser = builder.parser();
        if (parser.next_token() != JSON_token::start_array)
            return false;
        for (;;) {
            JSON_token token = parser.next_token();
            if (token == JSON_token::end_array)
                return true;
            QVariant value;
            if (!builder.read_member_value(token, value))
                return false;
            if (token != JSON_token::value_null)
                out.append(value);
        }
    } catch (...) {
        return false;
    }
}

} // namespace VexaRuntimeQt
