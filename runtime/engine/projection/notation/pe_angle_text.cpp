/*
 * Reads free-format latitude-longitude text into points. normalize walks the text once with a
 * small state machine and reduces it to two parts divided by a bar; read_text then cuts at the bar
 * and gives each half to read_part, which returns degrees or NaN. The public normalising function
 * exposes the first stage alone, while the reading function runs both and converts the degrees to
 * the caller's unit. Syntax is judged in the first stage, hemisphere letters and most ranges in
 * the second.
 */
#include "projection/notation/pe_angle_notation.h"

#include "projection/core/pe_number_text.h"
#include "projection/notation/pe_notation_input.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The output buffer of pe_angle_text_normalize has 256 bytes, so 255 characters and the terminator
// just fit.
constexpr std::size_t max_text = 255;
constexpr std::size_t max_component = 63;

// What came last, as far as it matters to the next character. The letter state also covers a kept
// minus sign, so that digits after either one attach without a space.
enum class State { start, number, letter, mark, separator, underscore, space };

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The marks arrive as UTF-8: "°" C2 B0 and "º" C2 BA are degree signs, "¨"
// C2 A8 a minute or second mark. 0 for none, else the bytes it takes.
int degree_sign(const char* p)
{
    // The second byte is read only once the first has matched, so a C2 at the very end meets the
    // terminator and not the memory behind it.
    return static_cast<unsigned char>(p[0]) == 0xC2
            && (static_cast<unsigned char>(p[1]) == 0xB0 || static_cast<unsigned char>(p[1]) == 0xBA)
        ? 2
        : 0;
}

int minute_sign(const char* p)
{
    if (p[0] == '"' || p[0] == '\'')
        return 1;
    return static_cast<unsigned char>(p[0]) == 0xC2 && static_cast<unsigned char>(p[1]) == 0xA8 ? 2 : 0;
}

bool is_separator(char c)
{
    return c == ',' || c == '/' || c == '\\' || c == '|';
}

// Where the latitude ends when no separator was written: after a N or S
// that trails a number; else before an E or W that leads the longitude;
// else after half of the components.
void place_separator(std::string& out, const std::vector<std::size_t>& trailing_ns, int components)
{
    // The text 45 30 N 120 W arrives here as 45 30N 120W, and the space behind the N becomes the
    // bar.
    for (std::size_t at : trailing_ns) {
        if (at + 1 < out.size() && out[at + 1] == ' ') {
            out[at + 1] = '|';
            return;
        }
    }
    // W is looked for only when there is no E. A letter that trails its number has no space before
    // it and decides nothing here.
    std::size_t letter = out.find('E');
    if (letter == std::string::npos)
        letter = out.find('W');
    if (letter != std::string::npos && letter > 0 && out[letter - 1] == ' ') {
        out[letter - 1] = '|';
        return;
    }
    // 45 30 120 15 has four components, so its second space becomes the bar; with three components
    // the latitude gets one and the longitude two.
    int spaces = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (out[i] == ' ' && ++spaces == components / 2) {
            out[i] = '|';
            return;
        }
    }
}

// Returns -1 at the first thing that cannot be read, leaving out half built, so callers must
// discard it then. The dividing bar is settled from the strongest evidence down: a written
// separator, then the second degree mark, then the guesses of place_separator.
int normalize(const char* text, std::string& out)
{
    std::size_t begin = 0;
    std::size_t end = std::strlen(text);
    while (begin < end && is_blank(text[begin]))
        ++begin;
    while (end > begin && is_blank(text[end - 1]))
        --end;
    State state = State::start;
    int components = 0;
    int degree_marks = 0;
    std::size_t second_mark = std::string::npos;
    bool separated = false;
    std::vector<std::size_t> trailing_ns;
    const auto skip_blanks = [&](std::size_t& i) {
        while (i + 1 < end && is_blank(text[i + 1]))
            ++i;
    };
    for (std::size_t i = begin; i < end; ++i) {
        const char c = upper(text[i]);
        if (is_blank(c)) {
            if (state != State::space && state != State::underscore && state != State::separator) {
                out += ' ';
                state = State::space;
            }
        } else if (is_digit(c) || c == '.') {
            if (state != State::number) {
                // A mark ends its component without writing a space, so the next digit supplies
                // it: 45°30' becomes 45^ 30.
                if (state == State::mark)
                    out += ' ';
                ++components;
            }
            out += c;
            state = State::number;
        } else if (c == 'N' || c == 'S' || c == 'E' || c == 'W') {
            const bool latitude_letter = c == 'N' || c == 'S';
            // A letter straight after another letter or a kept minus is dropped.
            if (state == State::letter)
                continue;
            if (state == State::start || state == State::separator) {
                out += c;
                skip_blanks(i);
                state = State::letter;
            } else if (i + 1 == end) {
                // The last letter of the text belongs to the number before it, so a space between
                // them goes: 120 W becomes 120W.
                if (!out.empty() && out.back() == ' ')
                    out.pop_back();
                out += c;
                state = State::letter;
            } else if (state == State::number || state == State::mark) {
                // The position is taken before the letter is appended, so it is the letter's own
                // index; place_separator looks at the character behind it.
                if (latitude_letter)
                    trailing_ns.push_back(out.size());
                out += c;
                // Writing the space at once splits 45N120W into 45N and 120W; blanks that follow
                // add nothing in the space state.
                out += ' ';
                state = State::space;
            } else if (i + 1 < end && is_digit(text[i + 1])) {
                // After a gap and directly before a digit, the letter opens the next coordinate,
                // as in 45 E120.
                out += c;
                state = State::letter;
            } else if (latitude_letter) {
                // Attaches to the number before the space.
                if (!out.empty() && out.back() == ' ')
                    out.pop_back();
                trailing_ns.push_back(out.size());
                out += c;
                state = State::letter;
            } else {
                // An E or W with blanks on both sides is taken to lead the longitude: 45 E 120
                // becomes 45 E120.
                out += c;
                skip_blanks(i);
                state = State::letter;
            }
        } else if (const int length = minute_sign(text + i); length > 0) {
            // Minute and second marks leave nothing in out and only end the component. One may
            // follow another mark, so two apostrophes in a row are accepted.
            if (state != State::number && state != State::mark)
                return -1;
            i += static_cast<std::size_t>(length - 1);
            state = State::mark;
        } else if (const int sign = degree_sign(text + i); sign > 0 || c == '*' || c == '^' || c == '~') {
            if (state != State::number)
                return -1;
            i += static_cast<std::size_t>(sign > 0 ? sign - 1 : 0);
            out += '^';
            // One past the second degree mark, from where the search for the dividing space runs
            // backwards.
            if (++degree_marks == 2)
                second_mark = out.size();
            state = State::mark;
        } else if (c == '+') {
            continue;
        } else if (is_separator(c)) {
            // Only one separator is written. A further one is tolerated directly behind it, blanks
            // aside, and rejected anywhere later.
            if (separated) {
                if (state != State::separator)
                    return -1;
                continue;
            }
            if (!out.empty() && out.back() == ' ')
                out.pop_back();
            out += '|';
            skip_blanks(i);
            separated = true;
            state = State::separator;
        } else if (c == '-') {
            const char after = i + 1 < end ? text[i + 1] : '\0';
            // A hyphen right behind a value and before a blank or separator is a mere gap: 45- 120
            // becomes 45 120. Elsewhere it is kept as a sign, including at the end of the text,
            // where read_part takes it as a trailing minus.
            if ((state == State::number || state == State::letter || state == State::mark)
                && (is_blank(after) || is_separator(after))) {
                out += ' ';
                state = State::space;
            } else {
                out += '-';
                state = State::letter;
            }
        } else if (c == '_') {
            if (state != State::space && state != State::underscore && state != State::separator)
                out += ' ';
            state = State::underscore;
        } else {
            return -1;
        }
        // Inserted spaces can make out longer than the text it came from, so the callers' check of
        // the input length does not bound it.
        if (out.size() > max_text)
            return -1;
    }
    // Either both coordinates carry a degree mark or neither does.
    if (degree_marks != 0 && degree_marks != 2)
        return -1;
    if (degree_marks == 2 && !separated) {
        // The space before the number with the second degree mark divides the pair: 45^ 30 120^ 15
        // becomes 45^ 30|120^ 15.
        const std::size_t space = out.rfind(' ', second_mark - 1);
        if (space != std::string::npos) {
            out[space] = '|';
            separated = true;
        }
    }
    // One to three components per coordinate make two to six for the pair; read_part checks the
    // count of each half.
    if (components < 2 || components > 6)
        return -1;
    if (!separated)
        place_separator(out, trailing_ns, components);
    return 0;
}

std::vector<std::string> words(const std::string& part)
{
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < part.size()) {
        while (i < part.size() && part[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < part.size() && part[i] != ' ')
            ++i;
        if (i > start)
            result.push_back(part.substr(start, i - start));
    }
    return result;
}

bool all_digits_or_signs(const std::string& text)
{
    for (char c : text)
        if (!is_digit(c) && c != '+' && c != '-')
            return false;
    return !text.empty();
}

double number(const std::string& text)
{
    return pe_number_from_text(text.c_str());
}

// One part (latitude or longitude) in degrees; NaN when it does not read.
double read_part(const std::string& part, bool latitude)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::string> parts = words(part);
    if (parts.empty() || parts.size() > 3)
        return nan;
    for (const std::string& word : parts)
        if (word.size() > max_component)
            return nan;
    const char* allowed = latitude ? "NS+-" : "EW+-";
    const char* wrong = latitude ? "EW" : "NS";
    // Signs and letters only set this flag, they never toggle it, so -45S is negative just like
    // 45S.
    bool negative = false;
    const auto hemisphere = [&](char c) {
        if (c == 'S' || c == 'W' || c == '-')
            negative = true;
    };
    const auto strip_trailing = [&](std::string& word) {
        // The letter goes first and then the marks it was hiding: 45^N becomes 45.
        if (!word.empty() && std::strchr(wrong, word.back()) != nullptr)
            return false;
        if (!word.empty() && std::strchr(allowed, word.back()) != nullptr) {
            hemisphere(word.back());
            word.pop_back();
        }
        while (!word.empty() && (word.back() == '"' || word.back() == '\'' || word.back() == '^'))
            word.pop_back();
        return true;
    };
    std::string& first = parts.front();
    if (!first.empty() && std::strchr(wrong, first.front()) != nullptr)
        return nan;
    if (!first.empty() && std::strchr(allowed, first.front()) != nullptr) {
        hemisphere(first.front());
        first.erase(0, 1);
    }
    // With a single word, first is also the last one, and the size test keeps it from being
    // stripped twice.
    if (!strip_trailing(first) || (parts.size() > 1 && !strip_trailing(parts.back())))
        return nan;
    for (const std::string& word : parts)
        if (word.empty() || word.find_first_of(wrong) != std::string::npos)
            return nan;
    double value = 0.0;
    if (parts.size() == 1) {
        const std::string& word = first;
        // The number of digits before any decimal point selects the packed layout: 4530.5 is 45
        // degrees 30.5 minutes, and 1203045 is 120 30 45, or 120.5125 degrees. A word that starts
        // with the point has no such digits and is rejected.
        std::size_t digits = 0;
        while (digits < word.size() && is_digit(word[digits]))
            ++digits;
        double degrees = 0.0;
        double minutes = 0.0;
        double seconds = 0.0;
        switch (digits) {
        case 1:
        case 2:
        case 3:
            degrees = number(word);
            break;
        case 4:
        case 5: {
            const std::size_t width = digits - 2;
            degrees = number(word.substr(0, width));
            minutes = number(word.substr(width));
            break;
        }
        case 6:
        case 7: {
            const std::size_t width = digits - 4;
            degrees = number(word.substr(0, width));
            minutes = number(word.substr(width, 2));
            seconds = number(word.substr(width + 2));
            break;
        }
        default:
            return nan;
        }
        // Minutes of 60 or more name another degree (59.5 is still minute
        // 59); the same for seconds.
        if (degrees > (latitude ? 90.0 : 180.0) || minutes >= 60.0 || seconds >= 60.0)
            return nan;
        value = degrees + minutes / 60.0 + seconds / 3600.0;
    } else {
        // Only the last component may have decimals. Signs left inside are dropped by fabs, since
        // the sign of the part comes from its ends.
        for (std::size_t i = 0; i + 1 < parts.size(); ++i)
            if (!all_digits_or_signs(parts[i]))
                return nan;
        value = std::fabs(number(parts[0])) + std::fabs(number(parts[1])) / 60.0;
        if (parts.size() == 3)
            value += std::fabs(number(parts[2])) / 3600.0;
    }
    return negative ? -value : value;
}

// Degrees of one text, or false.
bool read_text(const char* text, double& lon, double& lat)
{
    if (std::strlen(text) > max_text)
        return false;
    std::string normal;
    if (normalize(text, normal) != 0)
        return false;
    const std::size_t bar = normal.find('|');
    // Exactly one bar is required, or the halves could not be told apart.
    if (bar == std::string::npos || normal.find('|', bar + 1) != std::string::npos)
        return false;
    lat = read_part(normal.substr(0, bar), true);
    lon = read_part(normal.substr(bar + 1), false);
    // A NaN from either half fails these comparisons, which is how an unreadable part rejects the
    // text. A longitude in several components may reach 360 here; a single word was already held
    // to 180.
    return std::fabs(lat) <= 90.0 && std::fabs(lon) <= 360.0;
}

} // namespace

int pe_angle_text_normalize(const char* text, char* out)
{
    if (text == nullptr || out == nullptr)
        return -1;
    // Emptied first, so a rejected text leaves an empty string.
    out[0] = '\0';
    std::string normal;
    if (std::strlen(text) > max_text || normalize(text, normal) != 0 || normal.size() > max_text)
        return -1;
    std::memcpy(out, normal.c_str(), normal.size() + 1);
    return 0;
}

int pe_angle_text_to_lonlat(const pe_geogcs* gcs, int count, const char* const* strings, double* points)
{
    if (strings == nullptr || points == nullptr || count < 0)
        return 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double factor = pe_notation_factor(gcs);
    int read = 0;
    for (int i = 0; i < count; ++i) {
        // Set before the text is looked at, so each skipped or rejected entry keeps NaN and pair i
        // always belongs to text i.
        points[2 * i] = nan;
        points[2 * i + 1] = nan;
        double lon = 0.0;
        double lat = 0.0;
        if (strings[i] == nullptr || strings[i][0] == '\0' || !read_text(strings[i], lon, lat))
            continue;
        points[2 * i] = pe_notation_from_degrees(lon, factor);
        points[2 * i + 1] = pe_notation_from_degrees(lat, factor);
        ++read;
    }
    return read;
}
