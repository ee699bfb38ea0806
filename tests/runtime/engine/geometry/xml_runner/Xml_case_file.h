#pragma once

#include <map>
#include <string>
#include <vector>

// A file of the geometry peer's XML test cases:
//   <run>
//     <precisionModel type="FLOATING"/>   (or scale="..." for a fixed grid)
//     <case>
//       <desc>...</desc> <a>WKT</a> [<b>WKT</b>]
//       <test><op name="..." arg1="A" arg2="..." ...>expected</op></test> ...
//     </case> ...
//   </run> ...
// Texts are kept as written, less their surrounding blanks.
struct Xml_case_file
{
    struct Precision_model
    {
        enum class Kind { floating, floating_single, fixed };
        Kind kind = Kind::floating;
        double scale = 0.0; // of a fixed model: coordinates are whole multiples of 1 / scale
    };

    struct Test
    {
        int line = 0;
        std::string op; // the op's name
        std::map<std::string, std::string> arguments; // the op's other attributes: arg1, arg2, ...
        std::string expected;
    };

    struct Case
    {
        int line = 0;
        std::string description;
        std::string a;
        std::string b; // empty when the case has none
        std::vector<Test> tests;
    };

    struct Run
    {
        Precision_model precision_model;
        std::vector<Case> cases;
    };

    std::vector<Run> runs;

    // Throws std::runtime_error naming the file and line of what it cannot
    // read: no such file, malformed XML, a scale that is not a positive
    // number, an <op> without a name.
    static Xml_case_file read(const std::string& path);
};
