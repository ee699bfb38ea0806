#include "common/json/JSON_tree.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_children.h"
#include "common/json/JSON_node_arena.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_quoting.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Common {

namespace {

using Kind = JSON_children::Kind;

constexpr std::size_t rounded(std::size_t bytes)
{
    return (bytes + 7) & ~std::size_t(7);
}

constexpr std::size_t container_size = sizeof(JSON_object);
static_assert(sizeof(JSON_array) == container_size, "the containers of a run are laid out side by side");
static_assert(alignof(JSON_object) <= 8 && alignof(JSON_array) <= 8, "runs are carved at 8-byte steps");
constexpr std::size_t run_owner_size = sizeof(std::shared_ptr<void>);

// The containers of a parent, side by side, then their blocks; it lies in
// one piece with its control block, right after it, and destroys them when
// the last owner lets go (their destructors hand their own runs to the
// release open on the thread).
struct Run
{
    explicit Run(char* start) noexcept
        : containers(start)
    { }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run()
    {
        for (std::uint32_t i = 0; i < constructed; ++i)
            std::launder(reinterpret_cast<JSON_value*>(containers + i * container_size))->~JSON_value();
    }

    char* containers;
    std::uint32_t constructed = 0;
};

// The room asked for after the next control block, and where it starts: set
// around one allocate_shared on this thread, so the allocator stays empty
// and the control block holds nothing for it.
struct Run_room
{
    std::size_t bytes = 0;
    char* start = nullptr;
};

Run_room& run_room()
{
    thread_local Run_room room;
    return room;
}

template <typename T>
class Run_allocator
{
public:
    using value_type = T;

    Run_allocator() = default;
    template <typename U>
    Run_allocator(const Run_allocator<U>&)
    { }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= 8, "runs are carved at 8-byte steps");
        Run_room& room = run_room();
        const std::size_t bytes = rounded(count * sizeof(T));
        char* const memory = static_cast<char*>(JSON_node_arena::allocate_storage(bytes + room.bytes));
        room.start = memory + bytes;
        return reinterpret_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { JSON_node_arena::deallocate_storage(memory); }

    template <typename U>
    bool operator==(const Run_allocator<U>&) const
    {
        return true;
    }
    template <typename U>
    bool operator!=(const Run_allocator<U>&) const
    {
        return false;
    }
};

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
// one stack, and a container's block is laid out when it closes, sized once.
// A closed container waits as the image of its block until its parent closes
// and places it, with its siblings, in the parent's run.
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
        // Never empty, so an empty image still has an address to copy from.
        images_.resize(256);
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
                    finish(root);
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
    struct Closed
    {
        bool object;
        std::uint32_t count;
        // The block's image in images_ (its run excepted), in bytes.
        std::size_t image;
        std::size_t size;
        std::shared_ptr<void> run;
    };
    struct Open
    {
        std::size_t object;
        std::size_t first_value;
        std::size_t first_name;
        std::size_t first_closed;
        std::size_t first_text;
        std::size_t first_image;
    };

    void open_container(bool object)
    {
        // Field by field: a whole Open built on the stack and copied would
        // be read back before its narrow stores have landed.
        Open& opened = open_.emplace_back();
        opened.object = object;
        opened.first_value = kinds_.size();
        opened.first_name = names_.size();
        opened.first_closed = closed_.size();
        opened.first_text = text_.size();
        opened.first_image = image_words_;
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
        Closed closed = seal(open);
        open_.pop_back();
        truncate(open);
        push(Kind::container, closed_.size());
        closed_.push_back(std::move(closed));
    }

    void finish(JSON_value& root)
    {
        Closed closed = seal(open_.back());
        const bool has_run = closed.run != nullptr;
        const std::size_t prefix = has_run ? run_owner_size : 0;
        auto* const block = static_cast<char*>(::operator new(prefix + closed.size));
        if (has_run)
            new (block) std::shared_ptr<void>(std::move(closed.run));
        std::memcpy(block + prefix, image_bytes() + closed.image, closed.size);
        children_of_mutable(root).adopt(block, closed.count, has_run, true);
    }

    static JSON_children& children_of_mutable(JSON_value& container)
    {
        if (container.get_type() == value_object)
            return static_cast<JSON_object&>(container).children_;
        return static_cast<JSON_array&>(container).children_;
    }

    char* image_bytes() { return reinterpret_cast<char*>(images_.data()); }

    // Room for an image of the size at the end of the images, left as it
    // was: seal writes every byte of it.
    std::size_t add_image(std::size_t size)
    {
        const std::size_t image = image_words_ * sizeof(std::uint64_t);
        image_words_ += size / sizeof(std::uint64_t);
        if (images_.size() < image_words_)
            images_.resize(std::max(image_words_, 2 * images_.size()));
        return image;
    }

    void truncate(const Open& open)
    {
        kinds_.resize(open.first_value);
        payloads_.resize(open.first_value);
        names_.resize(open.first_name);
        closed_.resize(open.first_closed);
        text_.resize(open.first_text);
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
        const std::uint32_t size = JSON_children::layout(static_cast<std::uint32_t>(count), true, false).index_size;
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

    // Places the closed children of the container in one run.
    std::shared_ptr<void> place_run(const Open& open)
    {
        const std::size_t count = closed_.size() - open.first_closed;
        placed_.clear();
        if (count == 0)
            return nullptr;
        std::size_t bytes = count * container_size;
        for (std::size_t i = open.first_closed; i < closed_.size(); ++i)
            bytes += (closed_[i].run != nullptr ? run_owner_size : 0) + closed_[i].size;
        run_room().bytes = bytes;
        std::shared_ptr<Run> run = std::allocate_shared<Run>(Run_allocator<Run>(), nullptr);
        run->containers = run_room().start;
        char* container = run->containers;
        char* block = container + count * container_size;
        for (std::size_t i = open.first_closed; i < closed_.size(); ++i) {
            Closed& closed = closed_[i];
            JSON_value* made = nullptr;
            JSON_children* children = nullptr;
            if (closed.object) {
                auto* const object = new (container) JSON_object();
                made = object;
                children = &object->children_;
            } else {
                auto* const array = new (container) JSON_array();
                made = array;
                children = &array->children_;
            }
            ++run->constructed;
            const bool has_run = closed.run != nullptr;
            if (has_run)
                new (block) std::shared_ptr<void>(std::move(closed.run));
            const std::size_t prefix = has_run ? run_owner_size : 0;
            std::memcpy(block + prefix, image_bytes() + closed.image, closed.size);
            children->adopt(block, closed.count, has_run, false);
            placed_.push_back(made);
            container += container_size;
            block += prefix + closed.size;
        }
        return run;
    }

    // Lays out the block of the innermost open container at the end of
    // images_, its children placed in a run, and answers it.
    Closed seal(const Open& open)
    {
        const bool object = open.object != 0;
        if (object)
            keep_members(open);
        std::shared_ptr<void> run = place_run(open);
        image_words_ = open.first_image;

        const std::size_t first = open.first_value;
        // Arrays keep every value, in order.
        const auto value_of = [&](std::size_t i) { return object ? first + kept_[i] : first + i; };
        const auto count = static_cast<std::uint32_t>(object ? kept_.size() : kinds_.size() - first);
        const JSON_children::Layout layout = JSON_children::layout(count, object, false);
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
        const std::size_t size = rounded(layout.text + text_bytes);
        const std::size_t image = add_image(size);
        char* const block = image_bytes() + image;
        // The index starts empty; the last word may end in padding.
        std::memset(block + layout.index, 0, sizeof(std::uint32_t) * layout.index_size);
        if (size != 0)
            std::memset(block + size - sizeof(std::uint64_t), 0, sizeof(std::uint64_t));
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
            else if (kind == Kind::container)
                payload = reinterpret_cast<std::uintptr_t>(placed_[payload - open.first_closed]);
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
        return { object, count, image, size, std::move(run) };
    }

    // Declared first, destroyed last: the runs still waiting (after a
    // reader error) give their memory back before the arena lets go.
    JSON_node_arena arena_;
    JSON_parser& parser_;
    // The values of the open containers: strings as spans of text_,
    // containers as their index in closed_.
    std::vector<Kind> kinds_;
    std::vector<std::uint64_t> payloads_;
    // Member names as spans of text_.
    std::vector<std::uint64_t> names_;
    std::string text_;
    std::vector<Closed> closed_;
    std::vector<Open> open_;
    // Block images, kept in words so that each starts 8-byte aligned; the
    // first image_words_ are in use.
    std::vector<std::uint64_t> images_;
    std::size_t image_words_ = 0;
    // Scratch of seal: the members kept, a name index, the containers placed.
    std::vector<std::uint32_t> kept_;
    std::vector<std::uint32_t> seen_;
    std::vector<JSON_value*> placed_;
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
        const JSON_children* children;
        bool object;
        std::size_t next;
    };
    std::vector<Frame> open;
    open.reserve(20);
    const auto open_container = [&](const JSON_value& container) {
        const bool object = container.get_type() == value_object;
        out.push_back(object ? '{' : '[');
        open.push_back({ &children_of(container), object, 0 });
    };

    open_container(root);
    while (!open.empty()) {
        Frame& frame = open.back();
        const JSON_children& children = *frame.children;
        if (frame.next == children.size()) {
            out.push_back(frame.object ? '}' : ']');
            open.pop_back();
            continue;
        }
        const std::size_t i = frame.next++;
        if (i != 0)
            out.push_back(',');
        if (frame.object) {
            append_json_quoted_string(children.key(i), out);
            out.push_back(':');
        }
        switch (children.kind(i)) {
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
            append_json_integer(children.integer(i), out);
            break;
        case Kind::real:
            append_json_double(children.real(i), out);
            break;
        case Kind::string:
            append_json_quoted_string(children.string(i), out);
            break;
        default: {
            const JSON_value& node = *children.node(i);
            if (is_container(node))
                open_container(node); // may move the frames: frame is not used after this
            else
                node.write(out);
            break;
        }
        }
    }
}

} // namespace Vexa_runtimecore::Common
