#include "geocoding/configuration/Text_variants.h"

#include "geocoding/common/Charset.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/configuration/Synonym_dictionary.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

constexpr std::uint32_t none = Synonym_dictionary::none;

// The units from `from` that walk the trie exactly, upper-cased, to the end
// of a phrase: the end of the longest (the first found among equal ends),
// and its end node; 0 units when no phrase starts there. `accept` tells
// which ends count.
template <typename Accept>
std::size_t longest_phrase(const Synonym_dictionary& source, std::u16string_view text, std::size_t from,
    std::uint32_t& end_node, Accept accept)
{
    std::size_t best = 0;
    std::uint32_t node = none;
    for (std::size_t i = from; i < text.size(); ++i) {
        node = source.child(node, to_upper_unit(text[i]));
        if (node == none)
            break;
        const std::uint32_t end = source.child(node, u'\0');
        if (end != none && accept(i + 1)) {
            best = i + 1 - from;
            end_node = end;
        }
    }
    return best;
}

} // namespace

Text_variants::Text_variants(Text_buffer& buffer, std::size_t start, const Synonym_dictionary& source,
    const Charset* separator_class, std::uint8_t mode)
    : buffer_(&buffer)
    , start_(start)
    , saved_text_(buffer.text.substr(start))
    , saved_flags_(buffer.exact.begin() + static_cast<std::ptrdiff_t>(start), buffer.exact.end())
    , mode_(mode)
{
    if (source.word_mode())
        cut_words(source, separator_class);
    else
        cut_phrases(source);
    rewind();
}

void Text_variants::cut_phrases(const Synonym_dictionary& source)
{
    segments_.emplace_back();
    std::u16string* unmatched = &segments_.back().separator;
    const std::u16string_view text = saved_text_;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t end_node = none;
        const std::size_t length
            = saved_flags_[i] ? 0 : longest_phrase(source, text, i, end_node, [](std::size_t) { return true; });
        if (length == 0) {
            *unmatched += text[i++];
            continue;
        }
        Segment& segment = segments_.emplace_back();
        segment.own_text = text.substr(i, length);
        segment.groups = &source.values(end_node);
        unmatched = &segment.separator;
        i += length;
    }
}

void Text_variants::cut_words(const Synonym_dictionary& source, const Charset* separator_class)
{
    const auto is_separator = [separator_class](char16_t unit) {
        return is_space_unit(unit) || (separator_class != nullptr && separator_class->contains(unit));
    };
    // The words joined by single blanks, and where each begins.
    std::u16string normal;
    std::vector<std::size_t> word_starts;
    std::vector<bool> word_exact;
    for (std::size_t i = 0; i < saved_text_.size();) {
        if (is_separator(saved_text_[i])) {
            ++i;
            continue;
        }
        if (!normal.empty())
            normal += u' ';
        word_starts.push_back(normal.size());
        word_exact.push_back(saved_flags_[i]);
        for (; i < saved_text_.size() && !is_separator(saved_text_[i]); ++i)
            normal += saved_text_[i];
    }
    const auto ends_word = [&normal](std::size_t end) { return end == normal.size() || normal[end] == u' '; };
    for (std::size_t w = 0; w < word_starts.size();) {
        const std::size_t from = word_starts[w];
        std::uint32_t end_node = none;
        std::size_t length = word_exact[w] ? 0 : longest_phrase(source, normal, from, end_node, ends_word);
        Segment& segment = segments_.emplace_back();
        segment.exact = word_exact[w];
        if (length != 0) {
            segment.groups = &source.values(end_node);
        } else {
            const std::size_t blank = normal.find(u' ', from);
            length = (blank == std::u16string::npos ? normal.size() : blank) - from;
        }
        segment.own_text = normal.substr(from, length);
        while (w < word_starts.size() && word_starts[w] < from + length)
            ++w;
        if (w < word_starts.size())
            segment.separator = u" ";
    }
}

void Text_variants::rewind()
{
    current_ = 0;
    empty_offered_ = false;
    if (!segments_.empty())
        segments_[0].output = start_;
    for (Segment& segment : segments_)
        rewind(segment);
}

void Text_variants::rewind(Segment& segment) const
{
    if (segment.groups != nullptr)
        segment.group = segment.groups->begin();
    segment.synonym = nullptr;
    segment.as_typed_pending = mode_ == 1 || (mode_ == 0 && (segment.groups == nullptr || segment.groups->empty()));
}

bool Text_variants::next_alternative(Segment& segment, const std::u16string*& text, bool& exact) const
{
    if (segment.as_typed_pending) {
        segment.as_typed_pending = false;
        text = &segment.own_text;
        exact = segment.exact;
        return true;
    }
    if (segment.groups == nullptr)
        return false;
    exact = true;
    while (segment.group != segment.groups->end()) {
        const Synonym* head = *segment.group;
        if (mode_ == 1) {
            ++segment.group;
            if (!equal_ignoring_case(head->text, segment.own_text)) {
                text = &head->text;
                return true;
            }
            continue;
        }
        segment.synonym = segment.synonym == nullptr ? head : segment.synonym->next;
        if (segment.synonym != nullptr) {
            text = &segment.synonym->text;
            return true;
        }
        ++segment.group;
    }
    return false;
}

bool Text_variants::next(std::size_t& length)
{
    std::u16string& out = buffer_->text;
    std::vector<bool>& flags = buffer_->exact;
    if (segments_.empty()) {
        if (empty_offered_)
            return false;
        empty_offered_ = true;
        out.resize(start_);
        flags.resize(start_);
        length = 0;
        return true;
    }
    while (current_ >= 0) {
        Segment& segment = segments_[static_cast<std::size_t>(current_)];
        const std::u16string* text = nullptr;
        bool exact = false;
        if (!next_alternative(segment, text, exact)) {
            rewind(segment);
            --current_;
            continue;
        }
        out.resize(segment.output);
        flags.resize(segment.output);
        out += *text;
        flags.resize(out.size(), exact);
        out += segment.separator;
        flags.resize(out.size(), false);
        if (static_cast<std::size_t>(current_) + 1 == segments_.size()) {
            length = out.size() - start_;
            return true;
        }
        segments_[static_cast<std::size_t>(++current_)].output = out.size();
    }
    return false;
}

void Text_variants::restore()
{
    buffer_->text.resize(start_);
    buffer_->text += saved_text_;
    buffer_->exact.resize(start_);
    buffer_->exact.insert(buffer_->exact.end(), saved_flags_.begin(), saved_flags_.end());
    segments_.clear();
    current_ = -1;
}

} // namespace Vexa_runtimecore::Geocoding
