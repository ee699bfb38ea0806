#pragma once

// What the checks of the built-in language documents share: the table of
// languages and the deviations of tests/data/.../directions/languages, the
// allow-lists of words, the words of literal texts, and the English words a
// translation must not keep.

#include "network_analyst/directions/config/Directions_language_resources.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace language_checks {

namespace Na = Vexa_runtimecore::Network_analyst;

struct Language_row
{
    std::string id;
    std::string description;
    // A hunspell dictionary name, or empty.
    std::string dictionary;
    // "Latin", "Arabic", "Hebrew", "Cyrillic", "Hangul", "Japanese", "Han".
    std::string script;
};

// languages.txt, in its order.
std::vector<Language_row> language_rows();
const Language_row* find_language(const std::vector<Language_row>& rows, const std::string& id);

// The string ids the document of a folder and language adds to its English
// ids, and those it leaves out (deviations.txt).
struct Id_changes
{
    std::set<std::string> added;
    std::set<std::string> removed;
};
Id_changes id_changes(const std::string& folder, const std::string& language);

// The style id of a style folder ("plenar" -> "NA Plenar"); empty for others.
std::string style_id_of(const std::string& folder);

// The folder of the built-in documents (routing/res/na).
std::string resource_tree();

// The words a language keeps although a check flags them, each with its
// reason: allow/<language>.txt, "<word> <reason>" a line. A line without a
// reason, or a word listed twice, is a problem.
struct Allow_list
{
    std::map<std::string, std::string> reasons;
    std::vector<std::string> problems;

    // Words compare with their ASCII letters in lower case.
    bool allows(const std::string& word) const;
};
Allow_list allow_list(const std::string& language);

// The words of a text: runs of letters, split at ASCII and common Unicode
// punctuation and blanks, and where Latin letters meet another script
// ("向Main行驶" gives three words).
std::vector<std::string> words_of(std::string_view text);

// The literal texts of a template, at any depth ("{Take} ({ } @@Names)"
// gives "Take" and " "). Scanner failures pass through as runtime errors.
std::vector<std::string> literals_of(const std::string& rule);

// What is wrong with a literal text of a language beside its words: bytes
// that are not UTF-8, direction controls or presentation forms (Arabic and
// Hebrew are stored in logical order, shaped when drawn), letters outside
// the language's script where it is not Latin (unless every such word is
// allowed), kana in Chinese, and blanks between two characters of a script
// written without them. Empty when nothing is.
std::vector<std::string> literal_problems(
    std::string_view literal, const Language_row& language, const Allow_list& allowed);

// Lower-case words of ASCII letters alone.
std::string ascii_lower(std::string word);

// Every word of the literal texts of an English document (its strings and
// lookup values), in lower case.
std::set<std::string> english_words(const Na::Directions_language_resources& english);

// The words of a text that are English words of the set (compared in lower
// case) and that the allow-list does not allow.
std::vector<std::string> english_left_in(
    std::string_view text, const std::set<std::string>& english, const Allow_list& allowed);

} // namespace language_checks
