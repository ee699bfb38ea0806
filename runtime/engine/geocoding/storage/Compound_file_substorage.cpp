/*
 * Presents a nested storage as a list of child names, each paired with an entry number of the root
 * storage. Creation reads the whole list once; afterwards calls by position are translated through
 * root_entry and passed to the root, which does the actual reading. Opening by name goes through
 * the names_ map to a position first, so positions in children_ and values in names_ must stay in
 * step.
 */
#include "geocoding/storage/Compound_file_substorage.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Input_stream.h"
#include "geocoding/storage/Compound_file_storage.h"
#include "geocoding/storage/directory_fields.h"

namespace Vexa_runtimecore::Geocoding {

std::shared_ptr<Compound_file_substorage> Compound_file_substorage::create(
    std::shared_ptr<Compound_file_storage> root, std::shared_ptr<Input_stream> directory)
{
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<Compound_file_substorage> storage(new Compound_file_substorage);
    storage->root_ = std::move(root);
    storage->directory_ = std::move(directory);
    storage->load_directory();
    return storage;
}

// Nothing is sized by the count: a count beyond the stream's records ends
// the stream early, which throws.
void Compound_file_substorage::load_directory()
{
    Input_stream& directory = *directory_;
    const std::int32_t count = read_directory_int32(directory);
    if (count < 0)
        throw Unsupported_file_format_exception();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name = read_directory_name(directory);
        const std::int32_t entry = read_directory_int32(directory);
        names_[name] = i; // a repeated name finds its last occurrence
        // The name may be moved only now, after the map has copied it as its key.
        children_.emplace_back(std::move(name), entry);
    }
}

// With children on root entries 7, 9 and 4, child 1 gives 9 and child 3 gives -1, which callers
// hand on to the root unchecked.
std::int32_t Compound_file_substorage::root_entry(std::int32_t child) const
{
    return child >= 0 && static_cast<std::size_t>(child) < children_.size()
        ? children_[static_cast<std::size_t>(child)].second
        : -1;
}

bool Compound_file_substorage::next_entry(bool* is_storage, std::int64_t* size, std::string* name)
{
    if (!root_ || cursor_ >= children_.size())
        return false;
    const auto& [child_name, entry] = children_[cursor_++];
    // The result of the root's entry_info is ignored below, so these defaults are what the caller
    // sees if the root delivers nothing.
    if (is_storage)
        *is_storage = false;
    if (size)
        *size = 0;
    root_->entry_info(entry, is_storage, size, nullptr);
    if (name)
        *name = child_name;
    return true;
}

// Dropping root_ is what makes later calls answer false, 0 or null.
void Compound_file_substorage::close()
{
    children_.clear();
    names_.clear();
    root_.reset();
    directory_.reset();
}

bool Compound_file_substorage::is_open() const
{
    return root_ && root_->is_open();
}

std::int32_t Compound_file_substorage::read_block(
    std::int32_t child, std::int64_t block_number, std::uint8_t* buffer, std::int32_t capacity)
{
    return root_ ? root_->read_block(root_entry(child), block_number, buffer, capacity) : 0;
}

std::shared_ptr<Storage_ex> Compound_file_substorage::open_storage_at(std::int32_t child)
{
    return root_ ? root_->open_storage_at(root_entry(child)) : nullptr;
}

std::shared_ptr<Input_stream> Compound_file_substorage::open_stream_at(std::int32_t child)
{
    return root_ ? root_->open_stream_at(root_entry(child)) : nullptr;
}

bool Compound_file_substorage::entry_info(std::int32_t child, bool* is_storage, std::int64_t* size, std::string* name)
{
    return root_ && root_->entry_info(root_entry(child), is_storage, size, name);
}

} // namespace Vexa_runtimecore::Geocoding
