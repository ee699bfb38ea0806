#include "common/json/JSON_tree.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_null.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_quoting.h"
#include "common/json/JSON_string.h"

#include <vector>

namespace Vexa_runtimecore::Common {

namespace {

bool is_container(const JSON_value& value)
{
    return value.get_type() == value_object || value.get_type() == value_array;
}

std::shared_ptr<JSON_value> make_value(const JSON_parser& parser)
{
    switch (parser.current_token()) {
    case JSON_token::start_object:
        return std::make_shared<JSON_object>();
    case JSON_token::start_array:
        return std::make_shared<JSON_array>();
    case JSON_token::value_string:
        return std::make_shared<JSON_string>(parser.current_string());
    case JSON_token::value_double:
        return std::make_shared<JSON_number>(parser.current_double());
    case JSON_token::value_int32:
        return std::make_shared<JSON_number>(parser.current_int32());
    case JSON_token::value_int64:
        return std::make_shared<JSON_number>(parser.current_int64());
    case JSON_token::value_true:
        return std::make_shared<JSON_bool>(true);
    case JSON_token::value_false:
        return std::make_shared<JSON_bool>(false);
    default:
        return std::make_shared<JSON_null>();
    }
}

} // namespace

void build_json_tree(JSON_parser& parser, JSON_value& root)
{
    std::vector<JSON_value*> open { &root };
    open.reserve(20);
    while (!open.empty()) {
        JSON_value& container = *open.back();
        const JSON_token token = parser.next_token();
        std::shared_ptr<JSON_value> value;
        if (container.get_type() == value_object) {
            if (token == JSON_token::end_object) {
                open.pop_back();
                continue;
            }
            std::string name = parser.current_string();
            parser.next_token();
            value = make_value(parser);
            static_cast<JSON_object&>(container).set_member(name, value);
        } else {
            if (token == JSON_token::end_array) {
                open.pop_back();
                continue;
            }
            value = make_value(parser);
            static_cast<JSON_array&>(container).append(value);
        }
        if (is_container(*value))
            open.push_back(value.get());
    }
}

void write_json_tree(const JSON_value& root, std::string& out)
{
    if (!is_container(root)) {
        root.write(out);
        return;
    }
    // An open container and how far it has been written.
    struct Frame
    {
        const JSON_value* container;
        JSON_object::Members::const_iterator member;
        std::size_t element;
        bool first;
    };
    std::vector<Frame> open;
    open.reserve(20);
    const auto open_container = [&](const JSON_value& container) {
        Frame frame { &container, {}, 0, true };
        if (container.get_type() == value_object) {
            frame.member = static_cast<const JSON_object&>(container).members().begin();
            out.push_back('{');
        } else {
            out.push_back('[');
        }
        open.push_back(frame);
    };

    open_container(root);
    while (!open.empty()) {
        Frame& frame = open.back();
        const JSON_value* next = nullptr;
        if (frame.container->get_type() == value_object) {
            const auto& members = static_cast<const JSON_object*>(frame.container)->members();
            if (frame.member == members.end()) {
                out.push_back('}');
                open.pop_back();
                continue;
            }
            if (!frame.first)
                out.push_back(',');
            append_json_quoted_string(frame.member->first, out);
            out.push_back(':');
            next = frame.member->second.get();
            ++frame.member;
        } else {
            const auto& elements = static_cast<const JSON_array*>(frame.container)->elements();
            if (frame.element == elements.size()) {
                out.push_back(']');
                open.pop_back();
                continue;
            }
            if (!frame.first)
                out.push_back(',');
            next = elements[frame.element].get();
            ++frame.element;
        }
        frame.first = false;
        if (is_container(*next))
            open_container(*next); // may move the frames: frame is not used after this
        else
            next->write(out);
    }
}

} // namespace Vexa_runtimecore::Common
