#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One logical line being written: the keyword (unless PE_DUMP_NONAME) and
// the fields, joined by ", " on one line, or in the multi-line layout with
// each item on a line of its own, continued by " \".
class pe_dump_line
{
public:
    pe_dump_line(int kind, int options);

    void add(const std::string& field);
    void add_quoted(const char* text);
    void add_quoted(const char16_t* text);
    // Two fields that the multi-line layout keeps on one line.
    void add_pair(const std::string& first, const std::string& second);

    // A code in decimal, or under PE_DUMP_MACRO its code name for the kind.
    std::string code(int kind, int value) const;
    std::string number(double value) const;

    void write(std::FILE* file) const;

private:
    int options_;
    std::string keyword_;
    std::vector<std::string> items_;
};
