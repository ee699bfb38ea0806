/*
 * Reads the language tables of the test data and judges literal texts by their code points. UTF-8
 * text is decoded to code points, each gets a class, and words are cut where the class changes;
 * the English and script checks build on these words. Templates are first reduced to their literal
 * texts by a scanner that descends into groups. No state is kept between calls: tables are read
 * anew each time, and rows, allow-lists and word sets travel as arguments.
 */
#include "language_checks.h"

#include "network_analyst/directions/text/Template_scanner.h"

#include "common/text/utf_text.h"

#include "directions_test_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace language_checks {

namespace {

namespace Common = Vexa_runtimecore::Common;

std::string languages_data()
{
    return DIRECTIONS_TEST_DATA "/languages";
}

std::vector<std::string> fields_of(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, separator)) {
        // Empty fields count between tabs, where position names the column, but not between
        // blanks, so a run of blanks separates like one. getline yields nothing after a final tab:
        // "a\tb\t" gives two fields, not three.
        if (!field.empty() || separator == '\t')
            fields.push_back(field);
    }
    return fields;
}

// The code points of UTF-8 text; bytes that do not decode give U+FFFD.
std::vector<std::uint32_t> code_points(std::string_view text)
{
    const std::u16string units = Common::utf8_to_utf16(text);
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t unit = units[i];
        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. The extra step of i keeps the low half from being read again as a point
        // of its own.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size()) {
            points.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

std::string utf8_of(std::uint32_t point)
{
    std::string out;
    Common::append_utf8_code_point(point, out);
    return out;
}

bool in(std::uint32_t point, std::uint32_t first, std::uint32_t last)
{
    return point >= first && point <= last;
}

// Separators end a word and are dropped; the other two classes both form words, but a word never
// mixes them.
enum class Char_class { separator, latin, other };

Char_class class_of(std::uint32_t point)
{
    if ((point >= 'A' && point <= 'Z') || (point >= 'a' && point <= 'z'))
        return Char_class::latin;
    // ASCII letters have returned above, so digits, signs, blanks and controls end here: "A7b"
    // holds the words "A" and "b".
    if (point < 0x80)
        return Char_class::separator;
    // 0xD7 and 0xF7 are the multiplication and division signs, which lie amid the accented
    // letters.
    if (in(point, 0xC0, 0x24F) && point != 0xD7 && point != 0xF7)
        return Char_class::latin;
    if (in(point, 0x1E00, 0x1EFF))
        return Char_class::latin;
    // Blanks, signs and punctuation of Latin-1, general punctuation (dashes,
    // quotes, direction marks), arrows, CJK and full-width punctuation and
    // digits, Arabic punctuation and digits.
    if (in(point, 0x80, 0xBF) || point == 0xD7 || point == 0xF7 || in(point, 0x2000, 0x206F)
        || in(point, 0x2190, 0x21FF) || in(point, 0x3000, 0x303F) || in(point, 0xFE30, 0xFE4F)
        || in(point, 0xFF01, 0xFF20) || in(point, 0xFF3B, 0xFF40) || in(point, 0xFF5B, 0xFF65) || point == 0x060C
        || point == 0x061B || point == 0x061F || in(point, 0x0660, 0x066D) || point == 0x05BE || point == 0x05C0
        || point == 0x05C3)
        return Char_class::separator;
    // What no range above names counts as a letter of another script. That includes combining
    // marks such as U+0301, so an accent stored apart from its Latin letter splits the word.
    return Char_class::other;
}

bool in_script(std::uint32_t point, const std::string& script)
{
    if (script == "Arabic")
        return in(point, 0x0600, 0x06FF) || in(point, 0x0750, 0x077F);
    if (script == "Hebrew")
        return in(point, 0x0590, 0x05FF);
    if (script == "Cyrillic")
        return in(point, 0x0400, 0x04FF);
    if (script == "Hangul")
        return in(point, 0xAC00, 0xD7A3) || in(point, 0x1100, 0x11FF) || in(point, 0x3130, 0x318F);
    // Japanese accepts these ideographs besides kana, so an ideograph alone cannot tell Japanese
    // from Chinese; literal_problems therefore looks for kana in Chinese separately.
    const bool han = in(point, 0x4E00, 0x9FFF) || in(point, 0x3400, 0x4DBF);
    if (script == "Japanese")
        return han || in(point, 0x3040, 0x30FF) || in(point, 0xFF66, 0xFF9F);
    if (script == "Han")
        return han;
    // "Latin" also ends here with false, so a caller must rule it out before reading the result as
    // "wrong script".
    return false;
}

// Scripts written without blanks between words.
bool writes_no_blanks(const std::string& script)
{
    return script == "Japanese" || script == "Han";
}

// U+FFFD marks bytes that did not decode. The next ranges are direction marks, embeddings,
// overrides and isolates, the last two Hebrew and Arabic presentation forms; U+FEFF, the byte
// order mark, falls into the last one too.
bool is_forbidden(std::uint32_t point)
{
    return point == 0xFFFD || point == 0x200E || point == 0x200F || in(point, 0x202A, 0x202E)
        || in(point, 0x2066, 0x2069) || in(point, 0xFB1D, 0xFDFF) || in(point, 0xFE70, 0xFEFF);
}

std::string hex(std::uint32_t point)
{
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << point;
    return out.str();
}

// Nested groups append to the same vector while the outer scan stands at them, so literals come
// out in reading order whatever their depth.
void collect_literals(std::string_view text, std::vector<std::string>& literals)
{
    Na::Template_scanner scanner(text.data(), text.data() + text.size());
    while (scanner.scan()) {
        if (scanner.kind() == Na::Template_token::text)
            literals.emplace_back(scanner.token_text());
        else if (scanner.kind() == Na::Template_token::group)
            collect_literals(scanner.token_text(), literals);
    }
}

} // namespace

std::vector<Language_row> language_rows()
{
    std::vector<Language_row> rows;
    for (const std::string& line : directions_test::data_lines(languages_data() + "/languages.txt")) {
        const std::vector<std::string> fields = fields_of(line, '\t');
        if (fields.size() != 4)
            throw std::runtime_error("languages.txt: not four fields: " + line);
        // "-" in the third column becomes an empty dictionary name, on which check_words skips the
        // hunspell run.
        rows.push_back({ fields[0], fields[1], fields[2] == "-" ? std::string() : fields[2], fields[3] });
    }
    return rows;
}

// The result points into rows, so it is valid only while that vector lives unchanged. It is null
// when no id matches exactly, case included.
const Language_row* find_language(const std::vector<Language_row>& rows, const std::string& id)
{
    for (const Language_row& row : rows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

Id_changes id_changes(const std::string& folder, const std::string& language)
{
    Id_changes changes;
    for (const std::string& line : directions_test::data_lines(languages_data() + "/deviations.txt")) {
        const std::vector<std::string> fields = fields_of(line, ' ');
        // Checked before the filter below, so a malformed line fails the call even when it belongs
        // to another folder or language. The size test refuses a sign without an id.
        if (fields.size() != 3 || fields[2].size() < 2 || (fields[2][0] != '+' && fields[2][0] != '-'))
            throw std::runtime_error("deviations.txt: not <folder> <language> +<id>|-<id>: " + line);
        if (fields[0] != folder || fields[1] != language)
            continue;
        (fields[2][0] == '+' ? changes.added : changes.removed).insert(fields[2].substr(1));
    }
    return changes;
}

// check_document also uses the empty result to refuse a folder that is no style folder.
std::string style_id_of(const std::string& folder)
{
    if (folder == "plenar")
        return "NA Plenar";
    if (folder == "navigation")
        return "NA Navigation";
    if (folder == "campus")
        return "NA Campus";
    return {};
}

std::string resource_tree()
{
    return DIRECTIONS_STYLES_SOURCE "/resources/routing/res/na";
}

bool Allow_list::allows(const std::string& word) const
{
    // Only the word asked for is lowered; the keys must already be in lower case, as allow_list
    // stores them.
    return reasons.count(ascii_lower(word)) > 0;
}

Allow_list allow_list(const std::string& language)
{
    Allow_list list;
    const std::filesystem::path path = languages_data() + "/allow/" + language + ".txt";
    // A language without a file simply has no exceptions; that is not a problem.
    if (!std::filesystem::exists(path))
        return list;
    for (const std::string& line : directions_test::data_lines(path)) {
        const std::size_t blank = line.find_first_of(" \t");
        // Stays npos both for a word alone on its line and for one followed by blanks only, so
        // both are reported as lacking a reason.
        const std::size_t reason = blank == std::string::npos ? blank : line.find_first_not_of(" \t", blank);
        if (reason == std::string::npos) {
            list.problems.push_back("allow/" + language + ".txt: no reason given for " + line);
            continue;
        }
        // Keys are lowered first, so "Km" after "km" is a duplicate. emplace leaves the existing
        // entry alone, and the first reason stays.
        if (!list.reasons.emplace(ascii_lower(line.substr(0, blank)), line.substr(reason)).second)
            list.problems.push_back("allow/" + language + ".txt: listed twice: " + line.substr(0, blank));
    }
    return list;
}

std::vector<std::string> words_of(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    Char_class word_class = Char_class::separator;
    for (const std::uint32_t point : code_points(text)) {
        const Char_class point_class = class_of(point);
        // A change of class closes the pending word. After a separator the word is empty, so a run
        // of separators adds no empty words.
        if (point_class != word_class && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
        word_class = point_class;
        if (point_class != Char_class::separator)
            word += utf8_of(point);
    }
    // The last word has no change of class after it and would be lost without this.
    if (!word.empty())
        words.push_back(word);
    return words;
}

// Changes the bytes A to Z alone, whatever the locale, so the bytes of multi-byte UTF-8 letters
// stay intact. "À" and "à" therefore remain different words.
std::string ascii_lower(std::string word)
{
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return word;
}

std::vector<std::string> literals_of(const std::string& rule)
{
    std::vector<std::string> literals;
    collect_literals(rule, literals);
    return literals;
}

// Each offending code point or blank adds its own entry, while the script rule adds at most one
// for the whole literal.
std::vector<std::string> literal_problems(
    std::string_view literal, const Language_row& language, const Allow_list& allowed)
{
    std::vector<std::string> problems;
    const std::vector<std::uint32_t> points = code_points(literal);
    bool has_script = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::uint32_t point = points[i];
        if (is_forbidden(point))
            problems.push_back("holds " + hex(point));
        if (language.script == "Han" && in(point, 0x3040, 0x30FF))
            problems.push_back("holds kana (" + utf8_of(point) + ") in Chinese");
        has_script = has_script || in_script(point, language.script);
        // Both neighbours must be of the script, so a blank at either end, or beside a Latin word,
        // passes. The bounds on i also keep both neighbour reads inside the vector.
        if (point == ' ' && writes_no_blanks(language.script) && i > 0 && i + 1 < points.size()
            && in_script(points[i - 1], language.script) && in_script(points[i + 1], language.script))
            problems.push_back("a blank between " + utf8_of(points[i - 1]) + " and " + utf8_of(points[i + 1]));
    }
    // One character of the script anywhere satisfies this rule, so Latin words may stand beside
    // it. A literal of signs and digits alone has no words and passes as well.
    if (language.script != "Latin" && !has_script) {
        for (const std::string& word : words_of(literal)) {
            if (!allowed.allows(word)) {
                problems.push_back("letters outside the " + language.script + " script: " + word);
                break;
            }
        }
    }
    return problems;
}

std::set<std::string> english_words(const Na::Directions_language_resources& english)
{
    std::set<std::string> words;
    const auto add = [&words](const std::string& rule) {
        for (const std::string& literal : literals_of(rule)) {
            for (const std::string& word : words_of(literal))
                words.insert(ascii_lower(word));
        }
    };
    for (const Na::Language_string& string : english.strings)
        add(string.rule);
    // Only the values of the pairs are read; the keys are not template text.
    for (const auto& lookup : english.lookups) {
        for (const auto& pair : lookup->pairs)
            add(pair.second);
    }
    return words;
}

// Whole words are compared, and each comes back as written and as often as met. A word spelled
// alike in both languages is flagged too, until the allow-list names it.
std::vector<std::string> english_left_in(
    std::string_view text, const std::set<std::string>& english, const Allow_list& allowed)
{
    std::vector<std::string> left;
    for (const std::string& word : words_of(text)) {
        if (english.count(ascii_lower(word)) > 0 && !allowed.allows(word))
            left.push_back(word);
    }
    return left;
}

} // namespace language_checks
