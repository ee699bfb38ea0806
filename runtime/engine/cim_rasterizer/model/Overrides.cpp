/*
 * Keeps override values in a list searched by name and kind. The typed setters wrap their value in
 * a property holder and go through one shared template; find reads the list from the front, and
 * clone copies the holders as well.
 */
#include "cim_rasterizer/model/Overrides.h"

#include "cim_rasterizer/model/Marker.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Each entry owns its holder, so make runs once for every match and once more for the appended
// entry. Three calls with one name and kind leave three entries, all with the third value.
template <typename Make>
void Overrides::set(std::string_view name, int kind, const Make& make)
{
    for (auto& entry : entries_) {
        if (entry.kind == kind && entry.name == name)
            entry.value = make();
    }
    entries_.push_back(Entry { std::string(name), kind, make() });
}

void Overrides::set_double(std::string_view name, int kind, double value)
{
    set(name, kind, [value] { return std::make_unique<Property_val<double>>(value); });
}

// The text is copied, not moved, into the holder because make may run several times. Kind:: is
// needed since the parameter hides the enumerator.
void Overrides::set_text(std::string_view name, std::string text)
{
    set(name, Kind::text, [&text] { return std::make_unique<Property_val<std::string>>(text); });
}

void Overrides::set_marker(std::string_view name, std::shared_ptr<Marker> marker)
{
    // The entries refer to the given marker itself; only a clone of the list
    // owns copies of it.
    set(name, Kind::marker, [&marker] { return std::make_unique<Property_ref>(marker); });
}

const Property* Overrides::find(std::string_view name, int kind) const
{
    // The first match is current because set rewrites the earlier entries too.
    for (const auto& entry : entries_) {
        if (entry.kind == kind && entry.name == name)
            return entry.value.get();
    }
    return nullptr;
}

std::shared_ptr<Overrides> Overrides::clone() const
{
    auto copy = create();
    copy->entries_.reserve(entries_.size());
    for (const auto& entry : entries_)
        copy->entries_.push_back(Entry { entry.name, entry.kind, entry.value ? entry.value->clone() : nullptr });
    return copy;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
