#pragma once

#include "geocoding/configuration/Synonym.h"
#include "geocoding/configuration/Text_buffer.h"

#include <cstdint>
#include <forward_list>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Charset;
class Synonym_dictionary;

// The rewritings of a text through a synonym dictionary, written one at a
// time into the parser's buffer from a start position: the text is cut into
// segments, each offering its own text or the synonyms of the phrase it
// matched, and the combinations come like an odometer, the last segment
// fastest. `restore` puts the text and its flags back exactly.
class Text_variants
{
public:
    // Mode 1 offers a matched phrase as typed and then the heads of its
    // groups that differ from it; other modes offer every synonym. The
    // buffer and the dictionary must outlive the object.
    Text_variants(Text_buffer& buffer, std::size_t start, const Synonym_dictionary& source,
        const Charset* separator_class, std::uint8_t mode);

    // Writes the next variant at the start, ends the text there and gives
    // its length in units; false when none is left.
    bool next(std::size_t& length);
    void restore();

private:
    using Groups = std::forward_list<Synonym*>;

    struct Segment
    {
        std::u16string own_text;
        const Groups* groups = nullptr;
        Groups::const_iterator group;
        const Synonym* synonym = nullptr; // the next member of the group, none before the first
        std::u16string separator;
        bool exact = false;
        bool as_typed_pending = false;
        std::size_t output = 0;
    };

    void cut_phrases(const Synonym_dictionary& source);
    void cut_words(const Synonym_dictionary& source, const Charset* separator_class);
    void rewind();
    void rewind(Segment& segment) const;
    // The segment's next alternative and its exact flag; false when spent.
    bool next_alternative(Segment& segment, const std::u16string*& text, bool& exact) const;

    Text_buffer* buffer_;
    std::size_t start_;
    std::u16string saved_text_;
    std::vector<bool> saved_flags_;
    std::vector<Segment> segments_;
    std::int32_t current_ = 0;
    std::uint8_t mode_;
    bool empty_offered_ = false;
};

} // namespace Vexa_runtimecore::Geocoding
