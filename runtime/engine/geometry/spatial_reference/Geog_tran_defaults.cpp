/*
 * Loads the default datum shifts from a JSON file in the projection data home and looks them up by
 * a pair of codes. instance creates the one shared object and calls load under a lock; load has
 * parse turn the text into entries and sorts them, which the binary searches of
 * find_transformation rely on. A step's sign holds its direction from parse until the lookup
 * splits it into a code and a flag again.
 */
#include "geometry/spatial_reference/Geog_tran_defaults.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/make_composite_transformation.h"
#include "geometry/spatial_reference/pe_initialization.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace Vexa_runtimecore::Geometry {

namespace {

// The range A to z also takes in the characters between the two alphabets, square brackets among
// them, which parse relies on. Quotes, colons and white space fall outside and only end a number.
bool significant(char c)
{
    return (c >= 'A' && c <= 'z') || (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '{' || c == '}';
}

bool read_file(const std::string& path, std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return false;
    char block[1024];
    std::size_t read;
    while ((read = std::fread(block, 1, sizeof block, file)) > 0)
        text.append(block, read);
    std::fclose(file);
    return true;
}

bool before(const Geog_tran_defaults::Geog_tran_default_entry& a, const Geog_tran_defaults::Geog_tran_default_entry& b)
{
    return std::tie(a.from, a.to) < std::tie(b.from, b.to);
}

} // namespace

// A small scanner, not a full JSON parser: text outside the inner arrays is checked only for
// nesting. An inner array holds from, to, first code, first reversed flag, second code, second
// reversed flag: [1,2,30,1,40,0] gives the entry 1, 2, -30, 40. On false, entries may already hold
// the arrays read so far.
bool Geog_tran_defaults::parse(const std::string& text, std::vector<Geog_tran_default_entry>& entries)
{
    int braces = 0;
    int brackets = 0;
    long long numbers[6] = {};
    int count = 0; // numbers completed in the entry array
    int digits = 0; // digits of the number being read
    bool previous_digit = false;
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        if (!significant(c) && c != '-') {
            previous_digit = false;
            continue;
        }
        if (c == '-') {
            // A sign would turn a reversed step into a forward one unseen.
            if (brackets == 2)
                return false;
            previous_digit = false;
            continue;
        }
        if (c == '{') {
            ++braces;
        } else if (c == '}') {
            --braces;
        } else if (c == '[') {
            ++brackets;
            digits = 0;
            if (brackets == 2) {
                count = 0;
                numbers[0] = 0;
            }
        } else if (c == ']') {
            if (brackets == 2) {
                // Five commas and a digit after the last one make exactly six numbers.
                if (digits == 0 || count != 5)
                    return false;
                ++count;
                entries.push_back({ static_cast<std::int32_t>(numbers[0]), static_cast<std::int32_t>(numbers[1]),
                    static_cast<std::int32_t>(numbers[3] != 0 ? -numbers[2] : numbers[2]),
                    static_cast<std::int32_t>(numbers[5] != 0 ? -numbers[4] : numbers[4]) });
            }
            --brackets;
        } else if (brackets == 2) {
            // A number once begun must go on without a gap, so "1 2" fails, and so does a blank
            // before a comma.
            if (digits > 0 && !previous_digit)
                return false;
            if (digit) {
                if (count >= 6)
                    return false;
                // Saturates at 2147483647, so a long run of digits neither overflows nor upsets
                // the casts and negations above.
                numbers[count] = std::min(numbers[count] * 10 + (c - '0'), 0x7FFFFFFFLL);
                ++digits;
            } else if (c == ',') {
                if (digits == 0 || count >= 5)
                    return false;
                ++count;
                numbers[count] = 0;
                digits = 0;
            } else {
                return false;
            }
        }
        // Braces may not nest, and arrays may stand only inside them. A bracket left open is
        // caught at the closing brace, so the end has only braces to test.
        if (brackets < 0 || braces < 0 || braces > 1 || (brackets > 0 && braces != 1))
            return false;
        previous_digit = digit;
    }
    return braces == 0;
}

void Geog_tran_defaults::load()
{
    if (!load_pending_)
        return;
    // Cleared before anything can fail, so the file is tried once: a missing home or file, or a
    // parse error, is not retried.
    load_pending_ = false;
    std::string home = get_pe_data_home();
    if (home.empty())
        return;
    if (home.back() != '/' && home.back() != '\\')
        home += '/';
    std::string text;
    if (!read_file(home + "gtdefaults.json", text))
        return;
    std::vector<Geog_tran_default_entry> entries;
    entries.reserve(5200);
    // A malformed file counts as absent: the built-in pairs and the engine's
    // search still apply instead of every datum shift silently vanishing.
    if (!parse(text, entries))
        throw_io_error("Error parsing gtdefaults.json.");
    std::sort(entries.begin(), entries.end(), before);
    entries_ = std::move(entries);
    loaded_from_file_ = true;
}

std::shared_ptr<Geog_tran_defaults> Geog_tran_defaults::instance()
{
    // Both objects are allocated and never freed, so they outlive static destruction and stay
    // usable by code that runs during exit.
    static std::mutex& mutex = *new std::mutex;
    static std::shared_ptr<Geog_tran_defaults>& defaults = *new std::shared_ptr<Geog_tran_defaults>;
    std::lock_guard<std::mutex> lock(mutex);
    if (defaults == nullptr)
        defaults = std::make_shared<Geog_tran_defaults>();
    defaults->load();
    return defaults;
}

std::shared_ptr<Composite_geographic_transformation> Geog_tran_defaults::find_transformation(int from, int to) const
{
    if (from == to)
        return nullptr;
    bool reverse_all = false;
    // before looks only at from and to, so the zeros are filler. If the pair is missing, the
    // opposite pair is sought and reverse_all asks for its chain inverted.
    auto found = std::lower_bound(entries_.begin(), entries_.end(), Geog_tran_default_entry { from, to, 0, 0 }, before);
    if (found == entries_.end() || found->from != from || found->to != to) {
        reverse_all = true;
        found = std::lower_bound(entries_.begin(), entries_.end(), Geog_tran_default_entry { to, from, 0, 0 }, before);
        if (found == entries_.end() || found->from != to || found->to != from)
            return nullptr;
    }
    int first = found->first_step;
    int second = found->second_step;
    // A lone second step moves to the front: steps 0 and -40 become code 40 reversed, then none.
    if (first == 0) {
        first = second;
        second = 0;
    }
    return make_composite_transformation(
        first < 0 ? -first : first, first < 0, second < 0 ? -second : second, second < 0, reverse_all);
}

} // namespace Vexa_runtimecore::Geometry
