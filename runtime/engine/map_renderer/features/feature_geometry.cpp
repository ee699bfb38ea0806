#include "map_renderer/features/feature_geometry.h"

#include "common/json/JSON_parser.h"
#include "common/json/JSON_value.h"
#include "geometry/formats/json/JSON_document_sequential.h"
#include "geometry/formats/json/json_geometry_import.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Common::JSON_token;

// Thrown where the tree's tokens would part from its text's.
struct Unlike_text
{
};

// The tree's tokens while they are those of its text: containers, names,
// finite numbers, booleans and nulls. The geometry reader asks nothing of
// them that the two would answer apart (numbers only as doubles, which the
// shortest text of a double gives back exactly).
class Plain_tree_tokens final : public Common::JSON_iterator
{
public:
    explicit Plain_tree_tokens(const Common::JSON_value& root)
        : tree_(root)
    { }

    JSON_token next_token() override { return checked(tree_.next_token()); }
    JSON_token current_token() const override { return tree_.current_token(); }
    JSON_token skip_children() override { return tree_.skip_children(); }
    std::string current_string() const override { return tree_.current_string(); }
    double current_double() const override { return tree_.current_double(); }
    std::int32_t current_int32() const override { return tree_.current_int32(); }
    std::int64_t current_int64() const override { return tree_.current_int64(); }
    bool current_bool() const override { return tree_.current_bool(); }

private:
    JSON_token checked(JSON_token token) const
    {
        if (token == JSON_token::value_string)
            throw Unlike_text();
        if (token == JSON_token::value_double && !std::isfinite(tree_.current_double()))
            throw Unlike_text();
        return token;
    }

    Geometry::JSON_document_sequential tree_;
};

} // namespace

Geometry::Map_geometry import_feature_geometry(const Common::JSON_value& geometry, int geometry_type)
{
    try {
        Plain_tree_tokens tokens(geometry);
        tokens.next_token();
        return Geometry::import_json_geometry(tokens, geometry_type, false);
    } catch (const Unlike_text&) {
        // Read from its text below.
    }
    Common::JSON_parser parser(geometry.to_string());
    parser.next_token();
    return Geometry::import_json_geometry(parser, geometry_type, false);
}

} // namespace Vexa_runtimecore::Map_renderer
