#pragma once

#include "map_renderer/graphic/attributes_json.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Symbol;

// What every graphic has: its attributes by name. Renderers choose symbols
// and angles from them; the public graphic classes set them.
class Graphic_base
{
public:
    virtual ~Graphic_base() = default;

    virtual const std::shared_ptr<Symbol>& symbol() const = 0;
    virtual void set_symbol(std::shared_ptr<Symbol> symbol) = 0;

    // The stored value, or an empty value (type 14, not Null) for a name
    // without one.
    const Variant& attribute(const std::string& name) const;
    // Each wanted name's value as attribute gives it, found in one walk
    // over both maps in their common order: for readers of a few names of
    // many graphics.
    void read_attributes(Attribute_map& wanted) const;
    // The same in place: values[i] points at the stored value of names[i]
    // (ascending, as the map orders them), or at `absent`; valid while the
    // graphic is unchanged. For readers that only look at the values.
    void find_attributes(
        const std::vector<const std::string*>& names, std::vector<const Variant*>& values, const Variant& absent) const;
    // Whether there is an attribute of exactly this name.
    bool has_attribute(const std::string& name) const { return attributes_.count(name) != 0; }
    Attribute_map attributes() const { return attributes_; }
    const Attribute_map& attribute_map() const { return attributes_; }
    void set_attribute(const std::string& name, const Variant& value);
    void set_attributes(const Attribute_map& attributes) { attributes_ = attributes; }
    void set_attributes(Attribute_map&& attributes) { attributes_ = std::move(attributes); }
    void remove_attribute(const std::string& name) { attributes_.erase(name); }
    // Replaces the attributes only once the whole text was read: on an
    // exception the old ones stay.
    void set_attributes_from_json(const std::string& text, const Attribute_schema& schema);

protected:
    Graphic_base() = default;
    Graphic_base(const Graphic_base&) = default;
    Graphic_base& operator=(const Graphic_base&) = default;

private:
    Attribute_map attributes_;
    Variant empty_value_;
};

} // namespace Vexa_runtimecore::Map_renderer
