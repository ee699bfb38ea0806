#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

class Xml_item_reader;
class Xml_item_writer;

// The values of an item's row in the catalog's GDB_Items besides its
// definition document.
struct Catalog_columns
{
    std::string path;
    std::int32_t subtype_1 = -1;
    std::int32_t subtype_2 = -1;
    std::string info_1;
    std::string info_2;
    std::string text_1;
    std::string text_2;
    std::int32_t properties = -1;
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
    virtual void write_xml(Xml_item_writer& writer, bool is_root) const = 0;
    virtual void read_xml(Xml_item_reader& reader) = 0;
    virtual Catalog_columns catalog_columns() const { return {}; }

    const std::string& name() const { return name_; }
    const std::string& previous_name() const { return previous_name_; }
    std::int64_t dataset_id() const { return dataset_id_; }
    void set_dataset_id(std::int64_t id) { dataset_id_ = id; }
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
    std::int64_t dataset_id_ = -1;
    std::string name_;
    std::string previous_name_;
    bool change_tracked_ = false;
};

} // namespace Vexa_runtimecore::Geodatabase
