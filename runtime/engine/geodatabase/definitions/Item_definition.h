#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

class Xml_item_reader;
class Xml_item_writer;

// The values of an item's row in the catalog's GDB_Items besides its
// definition document: Path, DatasetSubtype1, DatasetSubtype2, DatasetInfo1,
// DatasetInfo2 and Properties; text_1 and text_2 are made but stored nowhere.
struct Catalog_values
{
    std::string path;
    std::int32_t subtype_1 = -1;
    std::int32_t subtype_2 = -1;
    std::string info_1;
    std::string info_2;
    std::string text_1;
    std::string text_2;
    std::int32_t properties = 0;
};

// The base of every catalog item definition: its dataset id, its name and the
// name before the last rename, and whether its edits are archived.
class Item_definition
{
public:
    virtual ~Item_definition() = default;

    virtual std::int32_t item_type() const = 0;
    // The current name becomes the previous one.
    virtual void set_name(const std::string& name);
    // The whole document; with_namespaces declares the three namespaces on
    // the root (always so for a stored document).
    virtual void write_xml(Xml_item_writer& writer, bool with_namespaces) const = 0;
    // From the reader standing on the document's root element.
    virtual void read_xml(Xml_item_reader& reader) = 0;
    virtual Catalog_values catalog_values() const { return {}; }

    const std::string& name() const { return name_; }
    const std::string& previous_name() const { return previous_name_; }
    // -1 until the item is stored; the catalog's ObjectID of the item after.
    std::int64_t dsid() const { return dsid_; }
    void set_dsid(std::int64_t id) { dsid_ = id; }
    // The name the catalog stores the item under: the previous name while a
    // rename is not stored yet.
    const std::string& stored_name() const { return previous_name_.empty() ? name_ : previous_name_; }
    bool is_change_tracked() const { return change_tracked_; }
    void set_change_tracked(bool tracked) { change_tracked_ = tracked; }

protected:
    Item_definition() = default;
    // The previous name is not copied.
    Item_definition(const Item_definition& other);
    Item_definition(Item_definition&&) noexcept = default;
    Item_definition& operator=(const Item_definition&) = default;
    Item_definition& operator=(Item_definition&&) noexcept = default;

    void clear_previous_name() { previous_name_.clear(); }

private:
    std::int64_t dsid_ = -1;
    std::string name_;
    std::string previous_name_;
    bool change_tracked_ = false;
};

} // namespace Vexa_runtimecore::Geodatabase
