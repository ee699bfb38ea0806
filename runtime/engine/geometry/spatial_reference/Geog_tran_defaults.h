#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Composite_geographic_transformation;

// The default datum shifts of the data home's "gtdefaults.json": read once
// per process; when the file was read it is the only source of defaults.
class Geog_tran_defaults
{
public:
    struct Geog_tran_default_entry
    {
        std::int32_t from;
        std::int32_t to;
        std::int32_t first_step; // negative: applied in reverse; 0: none
        std::int32_t second_step;
    };

    // Loads on the first call: a malformed file raises IO_exception "Error
    // parsing gtdefaults.json." once and then counts as absent.
    static std::shared_ptr<Geog_tran_defaults> instance();

    bool is_loaded_from_file() const { return loaded_from_file_; }
    // The chain for the pair (a reverse entry inverted); null when there is
    // no entry or a code cannot be built; empty when no shift applies.
    std::shared_ptr<Composite_geographic_transformation> find_transformation(int from, int to) const;
    std::size_t size() const { return entries_.size(); }

    // The scanner of the file's text: false for text that breaks its rules.
    static bool parse(const std::string& text, std::vector<Geog_tran_default_entry>& entries);

private:
    void load();

    std::vector<Geog_tran_default_entry> entries_;
    bool loaded_from_file_ = false;
    bool load_pending_ = true;
};

} // namespace Vexa_runtimecore::Geometry
