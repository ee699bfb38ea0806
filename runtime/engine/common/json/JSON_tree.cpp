#include "common/json/JSON_tree.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_node_arena.h"
#include "common/json/JSON_null.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_quoting.h"
#include "common/json/JSON_string.h"

#include <iterator>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Common {

namespace {

bool is_container(const JSON_value& value)
{
    return value.get_type() == value_object || value.get_type() == value_array;
}

} // namespace

// Builds like RapidJSON's reader: the values of the open containers wait on
// one stack, and a container is made when it closes, with its element vector
// or member map sized once. Every node comes from one arena.
class JSON_tree_builder
{
public:
    explicit JSON_tree_builder(JSON_parser& parser)
        : parser_(parser)
    {
        values_.reserve(64);
        names_.reserve(64);
        open_.reserve(20);
    }

    void build(JSON_value& root)
    {
        open_.push_back({ root.get_type() == value_object, 0, 0 });
        for (;;) {
            const JSON_token token = parser_.next_token();
            switch (token) {
            case JSON_token::end_object:
            case JSON_token::end_array:
                if (open_.size() == 1) {
                    fill(root);
                    return;
                }
                close();
                break;
            case JSON_token::field_name:
                names_.push_back(parser_.current_string());
                break;
            case JSON_token::start_object:
            case JSON_token::start_array:
                open_.push_back({ token == JSON_token::start_object, values_.size(), names_.size() });
                break;
            default:
                values_.push_back(make_scalar(token));
                break;
            }
        }
    }

private:
    struct Open_container
    {
        bool object;
        std::size_t first_value;
        std::size_t first_name;
    };

    template <typename T, typename... Arguments>
    std::shared_ptr<JSON_value> make(Arguments&&... arguments)
    {
        return std::allocate_shared<T>(JSON_node_arena::Node_allocator<T>(), std::forward<Arguments>(arguments)...);
    }

    std::shared_ptr<JSON_value> make_scalar(JSON_token token)
    {
        switch (token) {
        case JSON_token::value_string:
            return make<JSON_string>(parser_.current_string());
        case JSON_token::value_double:
            return make<JSON_number>(parser_.current_double());
        case JSON_token::value_int32:
            return make<JSON_number>(parser_.current_int32());
        case JSON_token::value_int64:
            return make<JSON_number>(parser_.current_int64());
        case JSON_token::value_true:
            return make<JSON_bool>(true);
        case JSON_token::value_false:
            return make<JSON_bool>(false);
        default:
            return make<JSON_null>();
        }
    }

    void close()
    {
        std::shared_ptr<JSON_value> container;
        if (open_.back().object)
            container = make<JSON_object>();
        else
            container = make<JSON_array>();
        fill(*container);
        values_.push_back(std::move(container));
    }

    // Moves the values of the innermost open container into it and closes it.
    void fill(JSON_value& container)
    {
        const Open_container open = open_.back();
        open_.pop_back();
        const auto first = values_.begin() + static_cast<std::ptrdiff_t>(open.first_value);
        if (open.object) {
            JSON_object::Members& members = static_cast<JSON_object&>(container).members_;
            members.reserve(values_.size() - open.first_value);
            auto name = names_.begin() + static_cast<std::ptrdiff_t>(open.first_name);
            // In document order, so the last member of a name wins.
            for (auto value = first; value != values_.end(); ++value, ++name)
                members.insert_or_assign(std::move(*name), std::move(*value));
            names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(open.first_name), names_.end());
        } else {
            JSON_array::Elements& elements = static_cast<JSON_array&>(container).elements_;
            elements.reserve(elements.size() + (values_.size() - open.first_value));
            elements.insert(elements.end(), std::make_move_iterator(first), std::make_move_iterator(values_.end()));
        }
        values_.erase(first, values_.end());
    }

    // Declared first, destroyed last: the values still waiting (after a
    // reader error) give their memory back before the arena lets go.
    JSON_node_arena arena_;
    JSON_parser& parser_;
    std::vector<std::shared_ptr<JSON_value>> values_;
    std::vector<std::string> names_;
    std::vector<Open_container> open_;
};

void build_json_tree(JSON_parser& parser, JSON_value& root)
{
    JSON_tree_builder(parser).build(root);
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
