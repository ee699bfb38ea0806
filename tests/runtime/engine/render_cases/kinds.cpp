#include "kinds.h"

#include <algorithm>

namespace Render_cases {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

const Render_kind* Kind_table::find(const std::string& name) const
{
    for (const auto& kind : kinds_) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

const Render_kind* Kind_table::base_of(const Render_kind& kind) const
{
    return kind.extends.empty() || kind.extends == kind.name ? nullptr : find(kind.extends);
}

bool Kind_table::names_member(const Render_kind& kind, const std::string& member) const
{
    for (const auto* k = &kind; k; k = base_of(*k)) {
        if (contains(k->members, member))
            return true;
    }
    return false;
}

bool Kind_table::draws_path(const Render_kind& kind, const std::string& path) const
{
    for (const auto* k = &kind; k; k = base_of(*k)) {
        if (!k->paths.empty())
            return contains(k->paths, path);
    }
    return false;
}

bool Kind_table::names_reference(const Render_kind& kind, const std::string& reference) const
{
    for (const auto* k = &kind; k; k = base_of(*k)) {
        if (contains(k->references, reference))
            return true;
    }
    return false;
}

Render_function Kind_table::render_function(const Render_kind& kind) const
{
    for (const auto* k = &kind; k; k = base_of(*k)) {
        if (k->render)
            return k->render;
    }
    return nullptr;
}

void register_render_kinds(Kind_table& table)
{
    // A CIM symbol read from JSON drawn on geometries by the canvas helper.
    table.add({ "cim/canvas", "", { "symbol", "geometry", "overrides", "symbol_scale" }, { "canvas" }, { "cairo" },
        Tolerance {}, render_cim_canvas });
    // A display symbol drawn the same way, with measured periods.
    table.add({ "symbols/canvas", "cim/canvas", { "measure" }, {}, {}, Tolerance {}, render_symbols_canvas });
}

} // namespace Render_cases
