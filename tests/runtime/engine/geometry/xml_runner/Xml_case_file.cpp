/*
 * Loads a whole XML case file into memory and turns it into runs, cases and tests with expat. The
 * parser calls three free functions, which pass each event to a builder set as its user data.
 * Start tags append a run, case or test, and end tags store the gathered text in the newest case
 * or its newest test. A fault found by the builder is recorded and stops the parser, and read()
 * then throws it once XML_Parse has returned.
 */
#include "geometry/xml_runner/Xml_case_file.h"

#include <expat.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

// For example, " A\n" has its first and last kept character at index 1, so the length is 1 - 1 + 1
// = 1. A text of blanks alone gives an empty string.
std::string trimmed(const std::string& text)
{
    const char* const blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Builds the file from expat's events. Text is gathered for the elements
// whose content is kept; every other element's text is ignored.
class Case_file_builder
{
public:
    Case_file_builder(XML_Parser parser, std::string path)
        : parser_(parser)
        , path_(std::move(path))
    { }

    Xml_case_file file;
    std::string error; // the first fault; expat is stopped on it

    void start(const char* name, const char** attributes)
    {
        const std::string element = name;
        // Every start tag drops the text gathered so far, so the blanks between elements do not
        // end up in the next element's content.
        text_.clear();
        if (element == "run") {
            file.runs.emplace_back();
        } else if (element == "precisionModel" && !file.runs.empty()) {
            read_precision_model(attributes);
        } else if (element == "case" && !file.runs.empty()) {
            file.runs.back().cases.emplace_back();
            file.runs.back().cases.back().line = line();
        } else if (element == "op" && current_case()) {
            Xml_case_file::Test test;
            test.line = line();
            // Expat passes attributes as a flat array of name, value, name, value, ended by a null
            // pointer, hence the step of 2.
            for (const char** a = attributes; *a; a += 2) {
                if (std::strcmp(a[0], "name") == 0)
                    test.op = a[1];
                else
                    test.arguments[a[0]] = a[1];
            }
            // fail() returns here, so the nameless test is still appended, but read() throws and
            // the file is not handed out.
            if (test.op.empty())
                fail("an <op> without a name");
            current_case()->tests.push_back(std::move(test));
        }
    }

    void end(const char* name)
    {
        const std::string element = name;
        Xml_case_file::Case* c = current_case();
        if (!c)
            return;
        if (element == "desc")
            c->description = trimmed(text_);
        else if (element == "a")
            c->a = trimmed(text_);
        else if (element == "b")
            c->b = trimmed(text_);
        else if (element == "op" && !c->tests.empty())
            c->tests.back().expected = trimmed(text_);
    }

    // Expat may deliver one element's text in several pieces, without a terminating zero, so each
    // piece is appended by its length.
    void text(const char* data, int length) { text_.append(data, std::size_t(length)); }

private:
    // The newest case stays current after its end tag, until another case or run opens. The
    // pointer goes into a vector that grows, so it must be fetched again after a case or run is
    // added.
    Xml_case_file::Case* current_case()
    {
        if (file.runs.empty() || file.runs.back().cases.empty())
            return nullptr;
        return &file.runs.back().cases.back();
    }

    int line() const { return int(XML_GetCurrentLineNumber(parser_)); }

    void fail(const std::string& what)
    {
        // The first message wins. XML_FALSE makes the stop final, and XML_Parse then reports an
        // error.
        if (error.empty())
            error = path_ + ":" + std::to_string(line()) + ": " + what;
        XML_StopParser(parser_, XML_FALSE);
    }

    // As the peer reads it: a scale makes the model fixed whatever the type
    // says; without one, FLOATING_SINGLE rounds to single precision and any
    // other type is floating.
    void read_precision_model(const char** attributes)
    {
        Xml_case_file::Precision_model& model = file.runs.back().precision_model;
        for (const char** a = attributes; *a; a += 2) {
            // Attributes may come in either order. With the scale first, the test on kind keeps a
            // later type from undoing the fixed model; with the type first, the scale overwrites
            // it.
            if (std::strcmp(a[0], "type") == 0 && std::strcmp(a[1], "FLOATING_SINGLE") == 0
                && model.kind != Xml_case_file::Precision_model::Kind::fixed) {
                model.kind = Xml_case_file::Precision_model::Kind::floating_single;
            } else if (std::strcmp(a[0], "scale") == 0) {
                const std::string text = trimmed(a[1]);
                double scale = 0.0;
                const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), scale);
                // from_chars stops at the first character it cannot use, so the test on end
                // refuses a text like "10x". Writing !(scale > 0) refuses NaN as well as zero and
                // negative values.
                if (status != std::errc() || end != text.data() + text.size() || !(scale > 0))
                    return fail("scale \"" + text + "\" is not a positive number");
                model.kind = Xml_case_file::Precision_model::Kind::fixed;
                model.scale = scale;
            }
        }
    }

    XML_Parser parser_;
    std::string path_;
    std::string text_;
};

void XMLCALL on_start(void* builder, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<Case_file_builder*>(builder)->start(name, attributes);
}

void XMLCALL on_end(void* builder, const XML_Char* name)
{
    static_cast<Case_file_builder*>(builder)->end(name);
}

void XMLCALL on_text(void* builder, const XML_Char* data, int length)
{
    static_cast<Case_file_builder*>(builder)->text(data, length);
}

} // namespace

Xml_case_file Xml_case_file::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot be opened");
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error(path + ": cannot be read");
    // XML_Parse takes the length as an int, so this must be checked before the cast below.
    if (content.size() > std::size_t(INT_MAX))
        throw std::runtime_error(path + ": too large to read in one piece");

    // The deleter frees the parser on every way out, including the throws below.
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
    if (!parser)
        throw std::runtime_error("no memory for the XML parser");
    Case_file_builder builder(parser.get(), path);
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), on_start, on_end);
    XML_SetCharacterDataHandler(parser.get(), on_text);
    // XML_TRUE marks this as the last piece, so an element left open is an error too. After a stop
    // by the builder, expat's own message would only say that parsing was aborted, so the
    // builder's comes first.
    if (XML_Parse(parser.get(), content.data(), int(content.size()), XML_TRUE) != XML_STATUS_OK) {
        if (!builder.error.empty())
            throw std::runtime_error(builder.error);
        throw std::runtime_error(path + ":" + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": "
            + XML_ErrorString(XML_GetErrorCode(parser.get())));
    }
    return std::move(builder.file);
}
