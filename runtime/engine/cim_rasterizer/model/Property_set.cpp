/*
 * Stores properties as a list of id and value pairs, searched from the front. The setters wrap
 * their value and end in put, which keeps one entry per id; the typed getters go through value_of,
 * which checks the stored type. Cloning makes a new instance and fills it with copy_to, which can
 * also merge into a set that already has entries.
 */
#include "cim_rasterizer/model/Property_set.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Virtual so that clone can create the derived kind, as Marker_placement does by overriding it.
std::unique_ptr<Property_set> Property_set::new_instance() const
{
    return std::make_unique<Property_set>();
}

// Replacing in place keeps ids unique and the entry at its old position; a new id goes to the end.
void Property_set::put(int id, Property_value value)
{
    for (auto& entry : entries_) {
        if (entry.first == id) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(id, std::move(value));
}

void Property_set::set(int id, std::unique_ptr<Property> property)
{
    put(id, Property_value(std::move(property)));
}

void Property_set::set_bool(int id, bool value)
{
    put(id, Property_value(Property_val<bool>(value)));
}

void Property_set::set_int(int id, int value)
{
    put(id, Property_value(Property_val<int>(value)));
}

void Property_set::set_double(int id, double value)
{
    put(id, Property_value(Property_val<double>(value)));
}

void Property_set::set_string(int id, std::string text)
{
    put(id, Property_value(Property_val<std::string>(std::move(text))));
}

void Property_set::set_vector(int id, std::vector<double> values)
{
    put(id, Property_value(Property_val<std::vector<double>>(std::move(values))));
}

// Null means that no entry has this id.
const Property* Property_set::get(int id) const
{
    for (const auto& entry : entries_) {
        if (entry.first == id)
            return entry.second.get();
    }
    return nullptr;
}

// The type must match exactly: a 3 stored by set_int reads as 0 through get_double. A missing id
// gives the same neutral value, so use get to tell the two apart.
template <typename T>
T Property_set::value_of(int id) const
{
    // A value of another kind reads as the neutral value rather than as
    // reinterpreted bytes.
    const auto* holder = dynamic_cast<const Property_val<T>*>(get(id));
    return holder ? holder->value : T {};
}

bool Property_set::get_bool(int id) const
{
    return value_of<bool>(id);
}

int Property_set::get_int(int id) const
{
    return value_of<int>(id);
}

double Property_set::get_double(int id) const
{
    return value_of<double>(id);
}

std::vector<double> Property_set::get_vector(int id) const
{
    return value_of<std::vector<double>>(id);
}

void Property_set::copy_to(Property_set& target) const
{
    target.type = type;
    if (target.entries_.empty()) {
        // A fresh target, as in every clone: one sized allocation and no
        // search for ids.
        target.entries_ = entries_;
    } else {
        // Room for the case that no id coincides. Entries found only in the target survive: ids 1
        // and 2 copied into 2 and 3 leave 2, 3, 1, with 2 taken from this set.
        target.entries_.reserve(target.entries_.size() + entries_.size());
        for (const auto& entry : entries_)
            target.put(entry.first, entry.second);
    }
    target.name = name;
}

std::unique_ptr<Property_set> Property_set::clone() const
{
    auto copy = new_instance();
    copy_to(*copy);
    return copy;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
