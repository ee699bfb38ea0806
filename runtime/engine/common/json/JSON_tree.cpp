#include "common/json/JSON_tree.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_block_arena.h"
#include "common/json/JSON_children.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_quoting.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Common {

namespace {

using Kind = JSON_children::Kind;

std::uint64_t span(std::size_t offset, std::size_t length)
{
    return (static_cast<std::uint64_t>(offset) << 32) | length;
}

std::size_t span_offset(std::uint64_t span)
{
    return static_cast<std::size_t>(span >> 32);
}

std::size_t span_length(std::uint64_t span)
{
    return static_cast<std::uint32_t>(span);
}

std::uint64_t bits_of(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool is_container(const JSON_value& value)
{
    return value.get_type() == value_object || value.get_type() == value_array;
}

const JSON_children& children_of(const JSON_value& container)
{
    if (container.get_type() == value_object)
        return static_cast<const JSON_object&>(container).children();
    return static_cast<const JSON_array&>(container).children();
}

} // namespace

// Builds like RapidJSON's reader (calling the reader's own functions, not
// through the iterator interface): the values of the open containers wait on
// one stack, and a container's block is laid out in the arena when it
// closes, sized once; its parent then holds the block's address.
class JSON_tree_builder
{
public:
    explicit JSON_tree_builder(JSON_parser& parser)
        : parser_(parser)
    {
        kinds_.reserve(64);
        payloads_.reserve(64);
        names_.reserve(64);
        open_.reserve(20);
    }

    void build(JSON_value& root)
    {
        open_container(root.get_type() == value_object);
        for (;;) {
            const JSON_token token = parser_.JSON_parser::next_token();
            switch (token) {
            case JSON_token::end_object:
            case JSON_token::end_array:
                if (open_.size() == 1) {
                    const char* const block = seal(open_.back());
                    children_of_mutable(root).adopt(std::move(arena_), block);
                    return;
                }
                close();
                break;
            case JSON_token::field_name:
                names_.push_back(current_text());
                break;
            case JSON_token::start_object:
            case JSON_token::start_array:
                open_container(token == JSON_token::start_object);
                break;
            case JSON_token::value_string:
                push(Kind::string, current_text());
                break;
            case JSON_token::value_double:
                push(Kind::real, bits_of(parser_.JSON_parser::current_double()));
                break;
            case JSON_token::value_int32:
                push(Kind::int32, static_cast<std::uint64_t>(std::int64_t(parser_.JSON_parser::current_int32())));
                break;
            case JSON_token::value_int64:
                push(Kind::int64, static_cast<std::uint64_t>(parser_.JSON_parser::current_int64()));
                break;
            case JSON_token::value_true:
                push(Kind::boolean_true, 0);
                break;
            case JSON_token::value_false:
                push(Kind::boolean_false, 0);
                break;
            default:
                push(Kind::null, 0);
                break;
            }
        }
    }

private:
    struct Open
    {
        std::size_t object;
        std::size_t first_value;
        std::size_t first_name;
        std::size_t first_text;
    };

    void open_container(bool object)
    {
        // Field by field: a whole Open built on the stack and copied would
        // be read back before its narrow stores have landed.
        Open& opened = open_.emplace_back();
        opened.object = object;
        opened.first_value = kinds_.size();
        opened.first_name = names_.size();
        opened.first_text = text_.size();
    }

    void push(Kind kind, std::uint64_t payload)
    {
        kinds_.push_back(kind);
        payloads_.push_back(payload);
    }

    std::uint64_t current_text()
    {
        const std::size_t offset = text_.size();
        parser_.append_current_string(text_);
        // Spans hold 32-bit offsets and lengths.
        if (text_.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("JSON text too long for a value tree");
        return span(offset, text_.size() - offset);
    }

    void close()
    {
        const Open open = open_.back();
        const char* const block = seal(open);
        open_.pop_back();
        kinds_.resize(open.first_value);
        payloads_.resize(open.first_value);
        names_.resize(open.first_name);
        text_.resize(open.first_text);
        push(Kind::container, reinterpret_cast<std::uintptr_t>(block));
    }

    static JSON_children& children_of_mutable(JSON_value& container)
    {
        if (container.get_type() == value_object)
            return static_cast<JSON_object&>(container).children_;
        return static_cast<JSON_array&>(container).children_;
    }

    // The members kept: the first place of each name, holding its last value.
    void keep_members(const Open& open)
    {
        const std::size_t count = kinds_.size() - open.first_value;
        kept_.clear();
        const auto name = [&](std::size_t member) {
            const std::uint64_t text = names_[open.first_name + member];
            return std::string_view(text_.data() + span_offset(text), span_length(text));
        };
        if (count <= JSON_children::largest_unindexed) {
            for (std::size_t member = 0; member < count; ++member) {
                std::size_t earlier = 0;
                while (earlier < kept_.size() && name(kept_[earlier]) != name(member))
                    ++earlier;
                if (earlier < kept_.size())
                    kept_[earlier] = static_cast<std::uint32_t>(member);
                else
                    kept_.push_back(static_cast<std::uint32_t>(member));
            }
            return;
        }
        const std::uint32_t size = JSON_children::layout(static_cast<std::uint32_t>(count), true).index_size;
        seen_.assign(size, 0);
        for (std::size_t member = 0; member < count; ++member) {
            std::uint32_t slot = JSON_children::first_slot(name(member), size);
            while (seen_[slot] != 0 && name(kept_[seen_[slot] - 1]) != name(member))
                slot = (slot + 1) & (size - 1);
            if (seen_[slot] != 0) {
                kept_[seen_[slot] - 1] = static_cast<std::uint32_t>(member);
            } else {
                kept_.push_back(static_cast<std::uint32_t>(member));
                seen_[slot] = static_cast<std::uint32_t>(kept_.size());
            }
        }
    }

    // Lays out the block of the innermost open container in the arena and
    // answers it. A member replaced by a later duplicate leaves its
    // container's block unreferenced in the arena until the tree goes.
    const char* seal(const Open& open)
    {
        const bool object = open.object != 0;
        if (object)
            keep_members(open);

        const std::size_t first = open.first_value;
        // Arrays keep every value, in order.
        const auto value_of = [&](std::size_t i) { return object ? first + kept_[i] : first + i; };
        const auto count = static_cast<std::uint32_t>(object ? kept_.size() : kinds_.size() - first);
        const JSON_children::Layout layout = JSON_children::layout(count, object);
        std::size_t text_bytes = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t value = value_of(i);
            if (kinds_[value] == Kind::string)
                text_bytes += span_length(payloads_[value]);
            if (object)
                text_bytes += span_length(names_[open.first_name + kept_[i]]);
        }
        if (text_bytes > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("JSON container too large for a value tree");
        const std::size_t size = layout.text + text_bytes;
        char* const block = arena_->allocate(size);
        const JSON_children::Header header { count, object ? 1u : 0u };
        std::memcpy(block, &header, sizeof header);
        // The index starts empty.
        std::memset(block + layout.index, 0, sizeof(std::uint32_t) * layout.index_size);
        char* const text = block + layout.text;
        std::size_t written = 0;
        const auto copy_text = [&](std::uint64_t from) {
            const std::size_t length = span_length(from);
            std::memcpy(text + written, text_.data() + span_offset(from), length);
            written += length;
            return span(written - length, length);
        };
        auto* const index = reinterpret_cast<std::uint32_t*>(block + layout.index);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t value = value_of(i);
            const Kind kind = kinds_[value];
            std::uint64_t payload = payloads_[value];
            if (kind == Kind::string)
                payload = copy_text(payload);
            std::memcpy(block + layout.payloads + i * sizeof payload, &payload, sizeof payload);
            block[layout.kinds + i] = static_cast<char>(kind);
            if (!object)
                continue;
            const std::uint64_t key = copy_text(names_[open.first_name + kept_[i]]);
            std::memcpy(block + layout.keys + i * sizeof key, &key, sizeof key);
            if (layout.index_size != 0) {
                const std::string_view name(text + span_offset(key), span_length(key));
                std::uint32_t slot = JSON_children::first_slot(name, layout.index_size);
                while (index[slot] != 0)
                    slot = (slot + 1) & (layout.index_size - 1);
                index[slot] = i + 1;
            }
        }
        return block;
    }

    // Handed to the root when the text is read; after a reader error the
    // blocks laid out so far go with the builder.
    std::shared_ptr<JSON_block_arena> arena_ = std::make_shared<JSON_block_arena>();
    JSON_parser& parser_;
    // The values of the open containers: strings as spans of text_,
    // containers as the addresses of their blocks.
    std::vector<Kind> kinds_;
    std::vector<std::uint64_t> payloads_;
    // Member names as spans of text_.
    std::vector<std::uint64_t> names_;
    std::string text_;
    std::vector<Open> open_;
    // Scratch of seal: the members kept and a name index.
    std::vector<std::uint32_t> kept_;
    std::vector<std::uint32_t> seen_;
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
    // An open container and how far it has been written: a container object
    // (children set), or a block no object has been made for, whose
    // descendants then have none either.
    struct Frame
    {
        const JSON_children* children;
        JSON_children::Block block;
        bool object;
        std::size_t next;
        std::size_t size;
    };
    std::vector<Frame> open;
    open.reserve(20);
    const auto open_block = [&](const JSON_children::Block& block) {
        out.push_back(block.object() ? '{' : '[');
        open.push_back({ nullptr, block, block.object(), 0, block.size() });
    };
    const auto open_container = [&](const JSON_value& container) {
        const bool object = container.get_type() == value_object;
        const JSON_children& children = children_of(container);
        out.push_back(object ? '{' : '[');
        open.push_back({ &children, children.is_dynamic() ? JSON_children::Block() : children.block(), object, 0,
            children.size() });
    };

    open_container(root);
    while (!open.empty()) {
        Frame& frame = open.back();
        if (frame.next == frame.size) {
            out.push_back(frame.object ? '}' : ']');
            open.pop_back();
            continue;
        }
        const std::size_t i = frame.next++;
        if (i != 0)
            out.push_back(',');
        const JSON_children* const children = frame.children;
        if (children != nullptr && children->is_dynamic()) {
            if (frame.object) {
                append_json_quoted_string(children->key(i), out);
                out.push_back(':');
            }
            const JSON_value& node = *children->made(i);
            if (is_container(node))
                open_container(node); // may move the frames: frame is not used after this
            else
                node.write(out);
            continue;
        }
        const JSON_children::Block& block = frame.block;
        if (frame.object) {
            append_json_quoted_string(block.key(i), out);
            out.push_back(':');
        }
        switch (block.kind(i)) {
        case Kind::null:
            out.append("null");
            break;
        case Kind::boolean_true:
            out.append("true");
            break;
        case Kind::boolean_false:
            out.append("false");
            break;
        case Kind::int32:
        case Kind::int64:
            append_json_integer(block.integer(i), out);
            break;
        case Kind::real:
            append_json_double(block.real(i), out);
            break;
        case Kind::string:
            append_json_quoted_string(block.string(i), out);
            break;
        default: {
            // A child made since may have been changed: write it, not its block.
            // Both calls may move the frames: frame is not used after them.
            const JSON_value* const made = children != nullptr ? children->made(i) : nullptr;
            if (made != nullptr)
                open_container(*made);
            else
                open_block(block.child(i));
            break;
        }
        }
    }
}

} // namespace Vexa_runtimecore::Common
