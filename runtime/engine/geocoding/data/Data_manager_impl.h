#pragma once

#include "geocoding/data/Data_manager.h"
#include "geocoding/data/Data_manager_parameters.h"
#include "geocoding/data/field_map.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;
class Compound_file_storage;
class Memory_consumer;

// Opens a locator data file, reads its field list and loads every part it
// knows by the entry name's extension (".GGD", ".GGW", ".STD", ".REL",
// ".WDR", ".STR", ".REV", ".SHS", ".L2D", ".BOUNDS"), registering each with
// the memory manager and linking word and standardization dictionaries to
// the dictionary of their field.
class Data_manager_impl : public Data_manager
{
public:
    struct Internal_dictionary_entry
    {
        std::shared_ptr<Dictionary> dictionary;
        std::uint8_t kind = 0; // 1 word dictionary (".GGW"), 2 standardization (".STD")
        std::u16string word_splitters;
    };
    struct Internal_relationship_entry
    {
        std::shared_ptr<Relationship> relationship;
        std::uint8_t kind = 0; // 1 ".WDR", 2 ".STR"
    };

    void notify_dictionaries() override;
    std::uint8_t get_field_type(std::int32_t index) override;
    std::int32_t get_dictionary_count() override { return count_of(dictionaries_); }
    std::shared_ptr<Dictionary> get_dictionary(std::int32_t index) override { return dictionaries_[index]; }
    std::int32_t get_relationship_count() override { return count_of(relationships_); }
    std::shared_ptr<Relationship> get_relationship(std::int32_t index) override { return relationships_[index]; }
    std::int32_t get_l2_dictionary_count() override { return count_of(l2_dictionaries_); }
    std::shared_ptr<Dictionary_l2> get_l2_dictionary(std::int32_t index) override { return l2_dictionaries_[index]; }
    std::int32_t get_geometry_storage_count() override { return count_of(geometry_storages_); }
    std::shared_ptr<Geometry_storage> get_geometry_storage(std::int32_t index) override
    {
        return geometry_storages_[index];
    }
    std::int32_t get_reverse_relationship_count() override { return count_of(reverse_relationships_); }
    std::shared_ptr<Relationship_reverse> get_reverse_relationship(std::int32_t index) override
    {
        return reverse_relationships_[index];
    }
    std::shared_ptr<Geometry::Envelope> get_extent() override;
    // Throws as its steps do (see the class's tests for the texts). A
    // failure detaches every part registered so far from the memory
    // manager, closes the file and leaves the manager not initialised.
    void initialize(const Data_manager_parameters& parameters) override;

    bool is_initialized() const { return initialized_; }
    const std::vector<Internal_dictionary_entry>& internal_dictionaries() const { return internal_dictionaries_; }

private:
    template <typename T>
    static std::int32_t count_of(const std::vector<T>& parts)
    {
        return static_cast<std::int32_t>(parts.size());
    }
    struct Entry
    {
        std::string name;
        std::int64_t size;
    };
    void load_everything();
    std::vector<Entry> plain_entries() const;
    std::shared_ptr<Bit_stream> open_entry(const Entry& entry) const;
    void read_field_list(const std::vector<Entry>& entries);
    std::unordered_set<std::string> find_redundant_parts(const std::vector<Entry>& entries);
    void load_part(const Entry& entry);
    std::shared_ptr<Memory_consumer> load_dictionary(Bit_stream& bits, std::shared_ptr<Bit_stream> owner, int kind);
    void link_internal_dictionaries();
    void load_bounds(Bit_stream& bits);
    void release();

    bool initialized_ = false;
    Data_manager_parameters parameters_;
    std::vector<std::shared_ptr<Dictionary>> dictionaries_;
    std::vector<std::shared_ptr<Dictionary_l2>> l2_dictionaries_;
    std::vector<std::shared_ptr<Relationship>> relationships_;
    std::vector<std::shared_ptr<Geometry_storage>> geometry_storages_;
    std::vector<std::shared_ptr<Relationship_reverse>> reverse_relationships_;
    std::vector<Internal_dictionary_entry> internal_dictionaries_;
    std::vector<Internal_relationship_entry> internal_relationships_;
    std::shared_ptr<Geometry::Envelope> bounds_;
    Field_map field_map_;
    std::unordered_map<std::int32_t, std::uint8_t> field_types_;
    std::shared_ptr<Compound_file_storage> storage_;
    std::vector<std::shared_ptr<Memory_consumer>> registered_;
};

} // namespace Vexa_runtimecore::Geocoding
