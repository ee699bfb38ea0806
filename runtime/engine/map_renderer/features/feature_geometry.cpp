#include "map_renderer/features/feature_geometry.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_children.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "geometry/formats/json/json_geometry_import.h"

#include <cmath>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Common::JSON_token;

// Thrown where the tree's tokens would part from its text's.
struct Unlike_text
{
};

// The tokens of a parsed tree's compact blocks, read in place while they
// are those of its text: containers, names, finite numbers, booleans and
// nulls. The geometry reader asks nothing of them that the two would answer
// apart (numbers only as doubles, which the shortest text of a double gives
// back exactly), and no value object is made for them.
class Plain_block_tokens final : public Common::JSON_iterator
{
public:
    using Block = Common::JSON_children::Block;
    using Kind = Common::JSON_children::Kind;

    explicit Plain_block_tokens(const Common::JSON_children& root)
        : root_(&root)
    { }

    JSON_token next_token() override
    {
        if (!started_) {
            started_ = true;
            return enter(root_->block(), root_);
        }
        if (frames_.empty())
            return token_ = JSON_token::none;
        Frame& frame = frames_.back();
        if (frame.block.object() && !frame.value_next) {
            if (frame.index == frame.block.size())
                return leave();
            frame.value_next = true;
            current_ = { frame.block, frame.index };
            return token_ = JSON_token::field_name;
        }
        if (!frame.block.object() && frame.index == frame.block.size())
            return leave();
        frame.value_next = false;
        const Value value { frame.block, frame.index++ };
        if (value.block.kind(value.index) == Kind::container)
            return enter(value.block.child(value.index), made_children(frame.children, value.index));
        current_ = value;
        return token_ = checked(scalar_token(value));
    }
    JSON_token current_token() const override { return token_; }
    JSON_token skip_children() override
    {
        if (token_ == JSON_token::start_object || token_ == JSON_token::start_array) {
            const bool object = frames_.back().block.object();
            frames_.pop_back();
            token_ = object ? JSON_token::end_object : JSON_token::end_array;
        }
        return token_;
    }
    std::string current_string() const override
    {
        if (token_ != JSON_token::field_name)
            throw Common::JSON_parser_invalid_token_exception();
        return std::string(current_.block.key(current_.index));
    }
    double current_double() const override
    {
        if (token_ == JSON_token::value_double)
            return current_.block.real(current_.index);
        if (token_ == JSON_token::value_int32 || token_ == JSON_token::value_int64)
            return static_cast<double>(current_.block.integer(current_.index));
        throw Common::JSON_parser_invalid_token_exception();
    }
    std::int32_t current_int32() const override
    {
        if (token_ != JSON_token::value_int32)
            throw Common::JSON_parser_invalid_token_exception();
        return static_cast<std::int32_t>(current_.block.integer(current_.index));
    }
    std::int64_t current_int64() const override
    {
        if (token_ != JSON_token::value_int32 && token_ != JSON_token::value_int64)
            throw Common::JSON_parser_invalid_token_exception();
        return current_.block.integer(current_.index);
    }
    bool current_bool() const override
    {
        if (token_ != JSON_token::value_true && token_ != JSON_token::value_false)
            throw Common::JSON_parser_invalid_token_exception();
        return token_ == JSON_token::value_true;
    }

private:
    struct Frame
    {
        Block block;
        // Its container's children when their object was made.
        const Common::JSON_children* children = nullptr;
        std::size_t index = 0;
        // In an object: the member's name was given, its value is next.
        bool value_next = false;
    };
    struct Value
    {
        Block block;
        std::size_t index = 0;
    };

    // The children of a container child whose object was made: changed
    // since (their own values held as objects), they read from the text.
    // Null for a child nobody asked for, whose own children cannot have
    // been asked for either.
    static const Common::JSON_children* made_children(const Common::JSON_children* parent, std::size_t index)
    {
        const Common::JSON_value* made = parent != nullptr ? parent->made(index) : nullptr;
        if (made == nullptr)
            return nullptr;
        const Common::JSON_children& children = made->get_type() == Common::value_object
            ? static_cast<const Common::JSON_object*>(made)->children()
            : static_cast<const Common::JSON_array*>(made)->children();
        if (children.is_dynamic())
            throw Unlike_text();
        return &children;
    }

    JSON_token enter(Block block, const Common::JSON_children* children)
    {
        frames_.push_back({ block, children, 0, false });
        return token_ = block.object() ? JSON_token::start_object : JSON_token::start_array;
    }
    JSON_token leave()
    {
        const bool object = frames_.back().block.object();
        frames_.pop_back();
        return token_ = object ? JSON_token::end_object : JSON_token::end_array;
    }
    static JSON_token scalar_token(const Value& value)
    {
        switch (value.block.kind(value.index)) {
        case Kind::null:
            return JSON_token::value_null;
        case Kind::boolean_true:
            return JSON_token::value_true;
        case Kind::boolean_false:
            return JSON_token::value_false;
        case Kind::int32:
            return JSON_token::value_int32;
        case Kind::int64:
            return JSON_token::value_int64;
        case Kind::real:
            return JSON_token::value_double;
        default:
            return JSON_token::value_string;
        }
    }
    JSON_token checked(JSON_token token) const
    {
        if (token == JSON_token::value_string)
            throw Unlike_text();
        if (token == JSON_token::value_double && !std::isfinite(current_.block.real(current_.index)))
            throw Unlike_text();
        return token;
    }

    const Common::JSON_children* root_;
    bool started_ = false;
    std::vector<Frame> frames_;
    Value current_;
    JSON_token token_ = JSON_token::none;
};

} // namespace

Geometry::Map_geometry import_feature_geometry(const Common::JSON_value& geometry, int geometry_type)
{
    const Common::JSON_children& members = static_cast<const Common::JSON_object&>(geometry).children();
    // A tree changed after parsing holds its values as objects: read from
    // its text, as are changed containers below (Plain_block_tokens).
    if (geometry.get_type() == Common::value_object && !members.is_dynamic() && members.block().data() != nullptr) {
        try {
            Plain_block_tokens tokens(members);
            tokens.next_token();
            return Geometry::import_json_geometry(tokens, geometry_type, false);
        } catch (const Unlike_text&) {
            // Read from its text below.
        }
    }
    Common::JSON_parser parser(geometry.to_string());
    parser.next_token();
    return Geometry::import_json_geometry(parser, geometry_type, false);
}

} // namespace Vexa_runtimecore::Map_renderer
