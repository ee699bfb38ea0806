/*
 * Reads JSON text one token at a time and converts the current token when an accessor asks for it.
 * next_token acts on the top of states_, a stack with one slot for the document and one per open
 * container, and the reading functions leave token_, token_start_ and position_ describing the
 * token as a range of the text. Scanning checks the syntax of strings and numbers, and the
 * accessors rely on that when they go back to the range. bind resets all of this for a new text,
 * while save_state and restore_state let a caller read ahead and return. Comments and a bare NaN
 * are accepted besides standard JSON.
 */
#include "common/json/JSON_parser.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_object.h"
#include "common/text/number_text.h"
#include "common/text/utf_text.h"

#include <algorithm>
#include <limits>

namespace Vexa_runtimecore::Common {

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_white_space(char c)
{
    // The range from tab to carriage return also takes in vertical tab and form feed, which
    // standard JSON doesn't count as white space.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Gives -1 for anything but a hex digit. scan_string rejects escapes on that answer, so
// decode_escapes can use the value unchecked.
int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Equal-length digit strings compare as numbers character by character.
bool digits_exceed(std::string_view digits, std::string_view limit)
{
    // Differing lengths answer false, so integer_token settles those by length before it asks.
    return digits.size() == limit.size() && digits > limit;
}

// Picks the narrowest type by digit count, with the sign already removed. Length is a fair measure
// because scan_number admits no leading zeros.
JSON_token integer_token(std::string_view digits, bool negative)
{
    if (digits.size() < 10)
        return JSON_token::value_int32;
    // The negative range reaches one further: -2147483648 is an int32, while 2147483648 becomes an
    // int64.
    if (digits.size() == 10)
        return digits_exceed(digits, negative ? "2147483648" : "2147483647") ? JSON_token::value_int64
                                                                             : JSON_token::value_int32;
    if (digits.size() < 19)
        return JSON_token::value_int64;
    // In the same way 9223372036854775808 is an int64 with a minus sign and a double without one.
    if (digits.size() == 19)
        return digits_exceed(digits, negative ? "9223372036854775808" : "9223372036854775807")
            ? JSON_token::value_double
            : JSON_token::value_int64;
    return JSON_token::value_double;
}

int text_length(std::string_view text)
{
    // The converters take an int length. A longer text is cut to the largest int, so its consumed
    // count falls short of its size and convert_whole answers false.
    return static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
}

// Whether the conversion consumed the whole (non-empty) text.
template <typename T, typename Convert>
bool convert_whole(std::string_view text, Convert convert, T& value)
{
    return !text.empty() && static_cast<std::size_t>(convert(text.data(), text_length(text), value)) == text.size();
}

// The length of the well-formed UTF-8 sequence that starts at a byte of 0x80
// or above (no overlong form, no surrogate, nothing past U+10FFFF), or 0.
std::size_t utf8_sequence_length(const char* text, std::size_t available)
{
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The bound is tested before the byte is read, so a sequence cut off by the end of the text
    // gives 0.
    const auto continuation = [&](std::size_t i) { return i < available && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    // 0x80 to 0xBF are continuation bytes and 0xC0 and 0xC1 could only start overlong ASCII, so
    // two-byte leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        // E0 followed by less than A0 would be an overlong form, and ED followed by more than 9F a
        // surrogate: ED A0 80 would be U+D800.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        // F0 followed by less than 90 would encode a character below U+10000, and F4 followed by
        // more than 8F one past U+10FFFF.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

// Decodes the content of a string that holds escapes. A run of \u escapes is
// converted as one UTF-16 text, so surrogate pairs written as two escapes
// become one character.
std::string decode_escapes(std::string_view content, std::size_t content_offset)
{
    std::string decoded;
    decoded.reserve(content.size());
    std::u16string units;
    std::size_t i = 0;
    while (i < content.size()) {
        const char c = content[i];
        if (c != '\\') {
            // Without a further backslash find gives npos, which min turns into the end of the
            // content.
            const std::size_t run_end = std::min(content.find('\\', i), content.size());
            decoded.append(content.substr(i, run_end - i));
            i = run_end;
            continue;
        }
        const char escape = content[i + 1];
        if (escape != 'u') {
            switch (escape) {
            case 'b':
                decoded.push_back('\b');
                break;
            case 'f':
                decoded.push_back('\f');
                break;
            case 'n':
                decoded.push_back('\n');
                break;
            case 'r':
                decoded.push_back('\r');
                break;
            case 't':
                decoded.push_back('\t');
                break;
            default:
                decoded.push_back(escape);
                break; // the quote, the backslash and "/"
            }
            i += 2;
            continue;
        }
        const std::size_t run_start = i;
        units.clear();
        while (i + 1 < content.size() && content[i] == '\\' && content[i + 1] == 'u') {
            char16_t unit = 0;
            for (std::size_t k = i + 2; k < i + 6; ++k)
                unit = static_cast<char16_t>((unit << 4) | hex_value(content[k]));
            units.push_back(unit);
            i += 6;
        }
        // \u0000 is a character like any other; the conversion stops at it.
        std::size_t converted = 0;
        // For the units 'a', 0, 'b' the first pass converts one unit, the zero is appended by
        // hand, and the second pass converts the rest. The loop ends when all units are used or
        // the conversion stops at a unit other than zero, which it can't convert.
        for (;;) {
            converted += append_utf16_as_utf8(std::u16string_view(units).substr(converted), decoded);
            if (converted == units.size() || units[converted] != 0)
                break;
            decoded.push_back('\0');
            ++converted;
        }
        if (converted < units.size()) {
            const std::size_t digits = run_start + converted * 6 + 2;
            throw JSON_parser_invalid_unicode_exception(
                content.substr(digits, 4), content_offset + digits, facility_common);
        }
    }
    return decoded;
}

} // namespace

JSON_parser::JSON_parser()
{
    // Room for the document's slot and 19 nested containers before the stack has to grow.
    states_.reserve(20);
}

JSON_parser::JSON_parser(const std::string& text)
    : JSON_parser()
{
    set_text(text);
}

JSON_parser::JSON_parser(std::shared_ptr<std::string> text)
    : JSON_parser()
{
    // The characters are shared, not copied, so the string must not change while the parser reads
    // it: its address and size are taken once, in bind. A null pointer gives a parser without
    // text, whose next_token keeps answering none.
    shared_text_ = std::move(text);
    bind(shared_text_.get());
}

JSON_parser::JSON_parser(const JSON_parser& other)
    : JSON_iterator(other)
    , states_(other.states_)
    , shared_text_(other.shared_text_)
    , own_text_(other.own_text_)
    , text_size_(other.text_size_)
    , has_text_(other.has_text_)
    , token_start_(other.token_start_)
    , position_(other.position_)
    , token_(other.token_)
    , escaped_(other.escaped_)
    , number_(other.number_)
    , number_start_(other.number_start_)
    , saved_states_(other.saved_states_)
{
    // text_ is worked out anew, not copied: when the text is the parser's own, the copy has its
    // own characters, and the other's pointer would dangle once that parser is gone.
    repoint();
}

JSON_parser::JSON_parser(JSON_parser&& other) noexcept
    : states_(std::move(other.states_))
    , shared_text_(std::move(other.shared_text_))
    , own_text_(std::move(other.own_text_))
    , text_size_(other.text_size_)
    , has_text_(other.has_text_)
    , token_start_(other.token_start_)
    , position_(other.position_)
    , token_(other.token_)
    , escaped_(other.escaped_)
    , number_(other.number_)
    , number_start_(other.number_start_)
    , saved_states_(std::move(other.saved_states_))
{
    // Moving a std::string can change the address of its characters, as short texts are usually
    // stored inside the string object itself.
    repoint();
    // Leaves the source as a parser without text. With a null argument bind only clears and pushes
    // no state, so nothing here can throw out of a noexcept function.
    other.bind(nullptr);
}

JSON_parser& JSON_parser::operator=(const JSON_parser& other)
{
    if (this != &other) {
        // All the copying happens before this parser is touched, so if it throws, the parser keeps
        // its text and position.
        JSON_parser copy(other);
        *this = std::move(copy);
    }
    return *this;
}

JSON_parser& JSON_parser::operator=(JSON_parser&& other) noexcept
{
    // Without this test a self-move would end with bind(nullptr) and lose the text.
    if (this != &other) {
        states_ = std::move(other.states_);
        shared_text_ = std::move(other.shared_text_);
        own_text_ = std::move(other.own_text_);
        text_size_ = other.text_size_;
        has_text_ = other.has_text_;
        token_start_ = other.token_start_;
        position_ = other.position_;
        token_ = other.token_;
        escaped_ = other.escaped_;
        number_ = other.number_;
        number_start_ = other.number_start_;
        saved_states_ = std::move(other.saved_states_);
        repoint();
        other.bind(nullptr);
    }
    return *this;
}

// Sets text_ from has_text_, shared_text_ and own_text_, so it must run after any change to them.
// A shared text takes precedence over the parser's own.
void JSON_parser::repoint() noexcept
{
    if (!has_text_)
        text_ = nullptr;
    else
        text_ = shared_text_ ? shared_text_->data() : own_text_.data();
}

void JSON_parser::set_text(const std::string& text)
{
    // repoint prefers the shared text, so it has to go before the parser's own text can be read.
    shared_text_.reset();
    own_text_ = text;
    bind(&own_text_);
}

// Puts the parser before the first token of the text. Saved states are dropped as well, because
// their offsets belong to the previous text. The owner of the text must already be stored in
// shared_text_ or own_text_, since repoint takes the pointer from there.
void JSON_parser::bind(const std::string* text)
{
    saved_states_.clear();
    states_.clear();
    position_ = 0;
    token_start_ = no_token_start;
    token_ = JSON_token::none;
    escaped_ = false;
    // Keeps number_, still holding a number of the previous text, from being taken for a token of
    // the new one.
    number_start_ = no_token_start;
    has_text_ = text != nullptr;
    text_size_ = has_text_ ? text->size() : 0;
    repoint();
    // An empty stack thus means that there is no text, which next_token tests first.
    if (has_text_)
        states_.push_back(State::document_start);
}

// Compact text has nothing to skip between most tokens.
inline void JSON_parser::skip_white_space()
{
    if (position_ < text_size_) {
        const char c = text_[position_];
        if (!is_white_space(c) && c != '/')
            return;
    }
    // Reached on white space, on a slash and at the end of the text, where the call raises the end
    // of data.
    skip_white_space_and_comments();
}

JSON_token JSON_parser::next_token()
{
    // With a text the stack never runs empty: containers pop only their own slot, and the
    // document's stays at the bottom.
    if (states_.empty())
        return token_;
    switch (states_.back()) {
    case State::document_start:
        read_document_start();
        break;
    // This state is final: every further call answers none again and reads no more of the text.
    case State::document_end:
        token_start_ = position_;
        token_ = JSON_token::none;
        break;
    case State::object_first:
        read_container_first<true>();
        break;
    case State::object_next:
        read_container_next<true>();
        break;
    case State::after_field_name:
        read_after_field_name();
        break;
    case State::array_first:
        read_container_first<false>();
        break;
    case State::array_next:
        read_container_next<false>();
        break;
    }
    return token_;
}

void JSON_parser::read_document_start()
{
    skip_white_space();
    // Changed before read_value, which pushes the container's slot on top; afterwards back() would
    // be that slot and no longer the document's.
    states_.back() = State::document_end;
    const char c = peek();
    // The top level must be an object or array. The functions below build on this: a string,
    // number or literal lies inside a container, so the text can't properly end right after it.
    if (c != '{' && c != '[')
        throw JSON_parser_invalid_json_start_exception(c, position_);
    read_value();
}

// A container's slot on the state stack changes in place as it is read
// (first, then next, and for an object after_field_name between a key and its
// value); it is pushed once at the container's start and popped at its end.
template <bool object> void JSON_parser::read_container_first()
{
    constexpr char close = object ? '}' : ']';
    skip_white_space();
    // Only here may the container close without a member before it, as in {} or [].
    if (peek() == close) {
        set_structural_token(object ? JSON_token::end_object : JSON_token::end_array);
        states_.pop_back();
        return;
    }
    // Set before the member is read, as a nested container pushes its own slot above this one. For
    // an object read_field_name then changes it to after_field_name.
    states_.back() = object ? State::object_next : State::array_next;
    read_member<object>();
}

template <bool object> void JSON_parser::read_container_next()
{
    constexpr char close = object ? '}' : ']';
    skip_white_space();
    const char c = peek();
    // After a comma a member must follow. In [1,] the bracket reaches read_value, which raises,
    // and in an object the brace reaches read_field_name, which does too.
    if (c == ',') {
        ++position_;
        skip_white_space();
        read_member<object>();
    } else if (c == close) {
        set_structural_token(object ? JSON_token::end_object : JSON_token::end_array);
        // Uncovers the slot of the enclosing container or document, which was moved on before this
        // container was opened and so needs no change.
        states_.pop_back();
    } else if (object) {
        throw JSON_parser_invalid_end_of_pair_exception(c, position_);
    } else {
        throw JSON_parser_invalid_end_of_element_exception(c, position_);
    }
}

template <bool object> void JSON_parser::read_member()
{
    if constexpr (object)
        read_field_name();
    else
        read_value();
}

void JSON_parser::read_after_field_name()
{
    skip_white_space();
    // The slot returns to object_next before the value is read, for a container value puts its own
    // slot on top.
    states_.back() = State::object_next;
    if (peek() != ':')
        throw JSON_parser_invalid_end_of_field_name_exception(peek(), position_);
    ++position_;
    skip_white_space();
    read_value();
}

void JSON_parser::read_field_name()
{
    // Set before scan_string, which reports unfinished strings from this offset.
    token_start_ = position_;
    if (peek() != '"')
        throw JSON_parser_invalid_start_of_field_name_exception(peek(), position_);
    scan_string();
    token_ = JSON_token::field_name;
    // The colon is left for the next call, so a caller can look at the name before the value is
    // checked.
    states_.back() = State::after_field_name;
}

// Expects position_ on the first character of the value, with white space already skipped. That
// one character decides the token's type.
void JSON_parser::read_value()
{
    token_start_ = position_;
    const char c = peek();
    switch (c) {
    case '"':
        scan_string();
        token_ = JSON_token::value_string;
        return;
    case 'N':
        match_literal("NaN", JSON_token::value_double);
        return;
    case 'n':
        match_literal("null", JSON_token::value_null);
        return;
    case 't':
        match_literal("true", JSON_token::value_true);
        return;
    case 'f':
        match_literal("false", JSON_token::value_false);
        return;
    case '{':
        set_structural_token(JSON_token::start_object);
        // The container's content is not looked at yet; the next call finds out whether it is
        // empty.
        states_.push_back(State::object_first);
        return;
    case '[':
        set_structural_token(JSON_token::start_array);
        states_.push_back(State::array_first);
        return;
    default:
        // A number can't start with a plus sign or a point, so +1 and .5 end at the exception
        // below.
        if (c == '-' || is_digit(c)) {
            scan_number();
            return;
        }
        throw JSON_parser_invalid_character_exception(c, position_);
    }
}

void JSON_parser::set_structural_token(JSON_token token)
{
    // These tokens are a single character, so the token's range runs from token_start_ to the next
    // position.
    token_start_ = position_;
    ++position_;
    token_ = token;
}

void JSON_parser::scan_string()
{
    // Tells the accessors whether the content can be taken as written or needs decode_escapes.
    escaped_ = false;
    std::size_t p = position_ + 1;
    for (;;) {
        // Most bytes belong to the string: jump to the next quote or backslash,
        // checking that bytes above ASCII form well-formed UTF-8.
        while (p < text_size_ && text_[p] != '"' && text_[p] != '\\') {
            // An ASCII byte other than the quote and the backslash, raw control characters
            // included, belongs to the string as it is.
            if (static_cast<unsigned char>(text_[p]) < 0x80) {
                ++p;
                continue;
            }
            const std::size_t length = utf8_sequence_length(text_ + p, text_size_ - p);
            if (length == 0)
                throw JSON_parser_invalid_unicode_exception(
                    std::string_view(text_ + p, std::min<std::size_t>(4, text_size_ - p)), p, facility_common);
            p += length;
        }
        if (p >= text_size_)
            throw_end_of_data(token_start_);
        if (text_[p] == '"')
            break;
        escaped_ = true;
        // Steps past the backslash. The character after it is consumed in the switch, so an
        // escaped quote doesn't end the string.
        if (++p >= text_size_)
            throw_end_of_data(token_start_);
        switch (text_[p]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            ++p;
            break;
        case 'u':
            ++p;
            // Only the hex digits are checked here. Whether surrogates pair up is found when the
            // string is decoded, so a lone one raises in current_string and not in next_token.
            for (int k = 0; k < 4; ++k, ++p) {
                if (p >= text_size_)
                    throw_end_of_data(token_start_);
                if (hex_value(text_[p]) < 0)
                    throw JSON_parser_invalid_hex_digit_exception(text_[p], p);
            }
            break;
        default:
            throw JSON_parser_invalid_escape_sequence_exception(text_[p], p);
        }
    }
    // position_ moves only once the closing quote is found, and then stands just after it.
    position_ = p + 1;
}

// The text is always a std::string's, so the byte at text_size_ is its
// terminating null: the digit loops stop there without a bounds check, and
// the end of data is told apart after each run.
void JSON_parser::scan_number()
{
    const char* const text = text_;
    std::size_t p = position_;
    // Running out of text is an error even after a complete number, because the container around
    // it still has to be closed.
    const auto require_more = [&] {
        if (p >= text_size_)
            throw_end_of_data(token_start_);
    };
    const auto require_digit = [&] {
        require_more();
        if (!is_digit(text[p]))
            throw JSON_parser_invalid_dec_digit_exception(text[p], p);
    };
    // Takes the digits into the significand while checking them; answers
    // their count, saturated far beyond any double's digits.
    const auto take_digits = [&](std::uint64_t& significand) {
        const std::size_t start = p;
        while (is_digit(text[p]))
            significand = significand * 10 + static_cast<std::uint64_t>(text[p++] - '0');
        // The cap of 1000 keeps the count within an int, also when the whole and fraction digits
        // are added up.
        return static_cast<int>(std::min<std::size_t>(p - start, 1000));
    };

    JSON_number_parts number;
    // Records which token number_ describes; the accessors compare it with token_start_ before
    // they use number_.
    number_start_ = token_start_;
    number.negative = text[p] == '-';
    if (number.negative) {
        ++p;
        require_digit();
    }
    const std::size_t digits_start = p;
    std::uint64_t significand = 0;
    // A leading zero stands alone. In 012 the number ends after the 0, and the container's reader
    // then refuses the 1, which is neither a comma nor a close.
    if (text[p] == '0') {
        ++p;
        number.digits = 1;
    } else {
        number.digits = take_digits(significand);
    }
    require_more();
    // The whole digits without the sign; they matter only when no fraction or exponent follows.
    const std::string_view digits(text + digits_start, p - digits_start);
    bool fraction_or_exponent = false;
    if (text[p] == '.') {
        fraction_or_exponent = true;
        ++p;
        require_digit();
        // The fraction carries on the same significand. For -12.50e3 it reaches 1250 with 4 digits
        // and exponent -2, and the written exponent then makes it 1, so the value is -(1250 * 10)
        // = -12500.
        const int fraction_digits = take_digits(significand);
        number.digits += fraction_digits;
        number.exponent = -fraction_digits;
        require_more();
    }
    if (text[p] == 'e' || text[p] == 'E') {
        fraction_or_exponent = true;
        ++p;
        require_more();
        const bool negative_exponent = text[p] == '-';
        if (text[p] == '+' || text[p] == '-')
            ++p;
        require_digit();
        // Capped at 100000 on each step, so the next written * 10 stays far below the int limit
        // however many digits follow.
        int written = 0;
        for (; is_digit(text[p]); ++p)
            written = std::min(written * 10 + (text[p] - '0'), 100000);
        require_more();
        number.exponent += negative_exponent ? -written : written;
    }
    number.significand = significand;
    number_ = number;
    position_ = p;
    // The notation decides before the value does: 1.0 and 1e2 are doubles although they are whole.
    token_ = fraction_or_exponent ? JSON_token::value_double : integer_token(digits, number.negative);
}

void JSON_parser::match_literal(std::string_view literal, JSON_token token)
{
    // Near the end of the text fewer characters may be left than the literal has, and the view
    // must not reach past them.
    const std::size_t available = std::min(literal.size(), text_size_ - token_start_);
    const std::string_view read(text_ + token_start_, available);
    position_ = token_start_ + available;
    // Tested before the comparison, so a literal that touches the end of the text raises the end
    // of data whether or not it is complete.
    if (at_end())
        throw JSON_parser_unexpected_end_of_data_exception(read, token_start_, facility_common);
    // Only the literal's own length is compared. For nullx the token is null, and the x is refused
    // when the next token is read.
    if (read != literal) {
        switch (token) {
        case JSON_token::value_null:
            throw JSON_parser_expecting_null_exception(read, token_start_, facility_common);
        case JSON_token::value_true:
            throw JSON_parser_expecting_true_exception(read, token_start_, facility_common);
        case JSON_token::value_false:
            throw JSON_parser_expecting_false_exception(read, token_start_, facility_common);
        default:
            throw JSON_parser_expecting_nan_exception(read, token_start_, facility_common);
        }
    }
    token_ = token;
}

void JSON_parser::skip_white_space_and_comments()
{
    // White space and comments can alternate, so it goes round until something else is found.
    for (;;) {
        while (position_ < text_size_ && is_white_space(text_[position_]))
            ++position_;
        // Callers come here only when another token must follow, so the end of the text is an
        // error and not a normal stop.
        if (at_end())
            throw JSON_parser_unexpected_end_of_data_exception(std::string_view(), position_, facility_common);
        if (peek() != '/')
            return;
        skip_comment();
    }
}

void JSON_parser::skip_comment()
{
    const std::size_t start = position_;
    if (start + 1 >= text_size_)
        throw_end_of_data(start);
    const std::string_view rest(text_ + start + 2, text_size_ - start - 2);
    std::size_t end = std::string_view::npos;
    if (text_[start + 1] == '*') {
        end = rest.find("*/");
        if (end != std::string_view::npos)
            end += 2;
    } else if (text_[start + 1] == '/') {
        // A line comment needs its line feed; if the text ends first, that is the end of data, as
        // a container is still open or not yet begun.
        end = rest.find('\n');
        if (end != std::string_view::npos)
            end += 1;
    } else {
        throw JSON_parser_invalid_start_of_comment_exception(
            std::string_view(text_ + start, 2), start, facility_common);
    }
    if (end == std::string_view::npos)
        throw_end_of_data(start);
    position_ = start + 2 + end;
}

void JSON_parser::throw_end_of_data(std::size_t from) const
{
    throw JSON_parser_unexpected_end_of_data_exception(
        std::string_view(text_ + from, text_size_ - from), from, facility_common);
}

// Moves from a container's start to its matching end token, which is then current. On any other
// token it changes nothing.
JSON_token JSON_parser::skip_children()
{
    if (token_ != JSON_token::start_object && token_ != JSON_token::start_array)
        return token_;
    std::size_t depth = 1;
    // A text that ends inside the container makes next_token throw, so the loop can't spin on
    // none.
    while (depth > 0) {
        switch (next_token()) {
        case JSON_token::start_object:
        case JSON_token::start_array:
            ++depth;
            break;
        case JSON_token::end_object:
        case JSON_token::end_array:
            --depth;
            break;
        default:
            break;
        }
    }
    return token_;
}

std::string_view JSON_parser::token_view() const
{
    // The view points into the parser's text, without a copy, and is valid only as long as that
    // text is.
    return std::string_view(text_ + token_start_, position_ - token_start_);
}

std::string_view JSON_parser::string_content() const
{
    const std::string_view quoted = token_view();
    // Only for strings and field names, whose range always holds both quotes.
    return quoted.substr(1, quoted.size() - 2);
}

void JSON_parser::append_current_string(std::string& text) const
{
    // An unescaped string is appended straight from the text; the other tokens go through the
    // temporary string of current_string.
    if ((token_ == JSON_token::field_name || token_ == JSON_token::value_string) && !escaped_)
        text.append(string_content());
    else
        text.append(current_string());
}

std::string JSON_parser::current_string() const
{
    switch (token_) {
    case JSON_token::field_name:
    case JSON_token::value_string:
        if (!escaped_)
            return std::string(string_content());
        // The 1 steps over the opening quote, so that decode_escapes reports offsets in the whole
        // text.
        return decode_escapes(string_content(), token_start_ + 1);
    case JSON_token::value_double:
    case JSON_token::value_int32:
    case JSON_token::value_int64:
        // Numbers come back as written: 1.50 stays "1.50".
        return std::string(token_view());
    case JSON_token::value_null:
        return "null";
    case JSON_token::value_true:
        return "true";
    case JSON_token::value_false:
        return "false";
    default:
        throw JSON_parser_invalid_token_exception();
    }
}

double JSON_parser::current_double() const
{
    double value = 0;
    switch (token_) {
    case JSON_token::value_string: {
        const std::string_view content = string_content();
        // NaN may itself be written with escapes, so an escaped string is decoded for this
        // comparison.
        if ((escaped_ ? current_string() : std::string(content)) == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (!convert_whole(content, string_to_double, value))
            throw JSON_parser_invalid_token_exception();
        return value;
    }
    case JSON_token::value_double:
    case JSON_token::value_int32:
    case JSON_token::value_int64: {
        // A number token is read whole, whatever its length.
        const std::string_view text = token_view();
        // number_ belongs to the number scanned last. After restore_state the current token may be
        // an earlier one; the offsets then differ and its text is converted instead.
        if (token_start_ == number_start_ && number_.exact_double(value))
            return value; // a short number, in one exact step
        // The bare NaN shares value_double with real numbers but never went through scan_number,
        // so its first letter tells it apart.
        if (text.front() == 'N')
            return std::numeric_limits<double>::quiet_NaN(); // the NaN literal
        return decimal_to_double(text);
    }
    case JSON_token::value_null:
        return std::numeric_limits<double>::quiet_NaN();
    default:
        throw JSON_parser_invalid_token_exception();
    }
}

std::int32_t JSON_parser::current_int32() const
{
    std::int32_t value = 0;
    // Wider tokens raise; they are classed by size, so an int64 token really doesn't fit.
    if (token_ == JSON_token::value_int32) {
        if (token_start_ == number_start_)
            return static_cast<std::int32_t>(number_.integer());
        const std::string_view text = token_view(); // a token restored by restore_state
        string_to_int32(text.data(), text_length(text), value);
        return value;
    }
    // The string "42" gives 42, while an empty string or one with characters left over raises.
    if (token_ == JSON_token::value_string && convert_whole(string_content(), string_to_int32, value))
        return value;
    throw JSON_parser_invalid_token_exception();
}

std::int64_t JSON_parser::current_int64() const
{
    std::int64_t value = 0;
    // An int32 token is simply widened. An integer too large for 64 bits was classed as a double
    // and raises here.
    if (token_ == JSON_token::value_int32 || token_ == JSON_token::value_int64) {
        if (token_start_ == number_start_)
            return number_.integer();
        const std::string_view text = token_view(); // a token restored by restore_state
        string_to_int64(text.data(), text_length(text), value);
        return value;
    }
    if (token_ == JSON_token::value_string && convert_whole(string_content(), string_to_int64, value))
        return value;
    throw JSON_parser_invalid_token_exception();
}

bool JSON_parser::current_bool() const
{
    if (token_ == JSON_token::value_true)
        return true;
    if (token_ == JSON_token::value_false)
        return false;
    throw JSON_parser_invalid_token_exception();
}

std::string JSON_parser::current_token_text() const
{
    switch (token_) {
    case JSON_token::none:
        return {};
    case JSON_token::start_object:
        return "{";
    case JSON_token::start_array:
        return "[";
    case JSON_token::end_object:
        return "}";
    case JSON_token::end_array:
        return "]";
    case JSON_token::value_null:
        return "null";
    case JSON_token::value_true:
        return "true";
    case JSON_token::value_false:
        return "false";
    default:
        // Names, strings and numbers as they stand in the text, with quotes and escapes kept,
        // unlike current_string.
        return std::string(token_view());
    }
}

std::string JSON_parser::current_value_text()
{
    if (token_ != JSON_token::start_object && token_ != JSON_token::start_array)
        return {};
    // Kept before skip_children, which moves token_start_ on to the closing token. The result is
    // the container as written, inner white space and comments included, and the reader is left on
    // its end token.
    const std::size_t start = token_start_;
    skip_children();
    return std::string(text_ + start, position_ - start);
}

std::string JSON_parser::source_text() const
{
    return has_text_ ? std::string(text_, text_size_) : std::string();
}

bool JSON_parser::save_state()
{
    if (!has_text_)
        return false;
    // Saves stack up, so reading ahead can be nested. number_ is left out; after a restore the
    // accessors read a number from its text when number_ describes another token.
    saved_states_.push_back({ position_, token_start_, token_, escaped_, states_ });
    return true;
}

bool JSON_parser::restore_state()
{
    if (!has_text_ || saved_states_.empty())
        return false;
    Saved_state saved = std::move(saved_states_.back());
    // The entry is removed before the position is tested, so it is used up even when the answer is
    // false.
    saved_states_.pop_back();
    // A state saved with no text left after its token is not restored, and the reader stays where
    // it is.
    if (saved.position >= text_size_)
        return false;
    position_ = saved.position;
    token_start_ = saved.token_start;
    token_ = saved.token;
    escaped_ = saved.escaped;
    states_ = std::move(saved.states);
    return true;
}

bool JSON_parser::discard_state()
{
    if (saved_states_.empty())
        return false;
    // Drops the newest saved state and leaves the reader where it has got to.
    saved_states_.pop_back();
    return true;
}

std::shared_ptr<JSON_object> JSON_parser::read_object()
{
    if (token_ != JSON_token::start_object)
        throw JSON_parser_invalid_token_exception();
    // The new object reads its members from this parser, so the caller's position moves with it.
    return std::make_shared<JSON_object>(*this);
}

std::shared_ptr<JSON_array> JSON_parser::read_array()
{
    if (token_ != JSON_token::start_array)
        throw JSON_parser_invalid_token_exception();
    // The parser is handed over in the same way, standing on the opening bracket.
    return std::make_shared<JSON_array>(*this);
}

} // namespace Vexa_runtimecore::Common
