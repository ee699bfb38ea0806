#!/usr/bin/env python3
"""Fails on a number from outside made an integer without the bounded conversion.

The public API and the QML module read numbers from JSON texts and from
values QML hands in; they become integers only through
runtime/api/core/variant_integers (bounded_int32, bounded_int64,
variant_to_int32, variant_to_int64), which gives no value for a number that
is not finite or does not fit. Everything else is undefined for a huge double
(a cast of 4.06e46 to int; Qt's own QVariant::toInt rounds it through an
unchecked cast) or wraps a 64-bit number into a wrong 32-bit one.

The check reads each source file below the folders it is given and reports,
file:line and the line:
- an integer conversion of a variant (toInt, toUInt, toLongLong, toULongLong,
  value<int>(), qvariant_cast<int>) where the variant is a name the file (or
  the header of the same name) declares as QVariant, an element of a variant container (a name declared
  as QVariantMap, QVariantList or QVariantHash, an iterator over one, or the
  result of toMap()/toList()), or a feature's attributeValue();
- a cast to an integer type (static_cast, a functional or C-style cast) or a
  rounding to one (qRound, qRound64, qFloor, qCeil, lround, llround, lrint) of
  a double: an expression that reads one (toDouble(), toFloat(), the JSON
  parser's current_double()), rounds one (trunc, floor, ceil, round), casts
  to one or starts with a name the file or its header declares as a double
  or a list of doubles.
It cannot see an implicit conversion (int x = some double): the fuzz programs
look for those. Comments and string literals are not read.

unbounded-integers.txt beside the check lists the few conversions of numbers
that come from the machine or the code rather than from outside (a screen's
resolution);
an entry that matches nothing is an error too.

Usage: check-bounded-integers.py <repository root> [<folder relative to it>...]
(runtime/api and runtime/qml when none is named; the environment variable
TOLERATED names another list)
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".cpp")
# The conversion itself.
EXEMPT = {os.path.join("runtime", "api", "core", "variant_integers.cpp")}

INTEGER_TYPES = (
    r"(?:unsigned\s+)?(?:int|long\s+long|long|short)|unsigned|uint|qint8|qint16|qint32|qint64|quint8|quint16|quint32"
    r"|quint64|qlonglong|qulonglong|qsizetype|size_t|std::size_t|(?:std::)?u?int(?:8|16|32|64)_t")
IDENTIFIER = r"[A-Za-z_]\w*"

ITERATOR_NAME = re.compile(
    r"\bauto\s*&?\s*(" + IDENTIFIER + r")\s*=\s*(" + IDENTIFIER + r")\s*\.\s*(?:c?begin|constBegin|find|constFind|"
    r"cbegin|lowerBound|upperBound)\s*\(")

VARIANT_TO_INTEGER = re.compile(r"\.\s*(?:toInt|toUInt|toLongLong|toULongLong)\s*\(|\.\s*value\s*<\s*(?:"
                                + INTEGER_TYPES + r")\s*>\s*\(")
QVARIANT_CAST = re.compile(r"\bqvariant_cast\s*<\s*(?:" + INTEGER_TYPES + r")\s*>\s*\(")
STATIC_CAST = re.compile(r"\bstatic_cast\s*<\s*(?:const\s+)?(?:" + INTEGER_TYPES + r")\s*>\s*\(")
FUNCTIONAL_CAST = re.compile(r"(?<![\w:.>])(?:" + INTEGER_TYPES + r")\s*\(")
C_CAST = re.compile(r"\(\s*(?:" + INTEGER_TYPES + r")\s*\)\s*(?=[\w(])")
ROUNDING = re.compile(r"(?<![\w.])(?:qRound|qRound64|qFloor|qCeil|(?:std::)?l?lround|(?:std::)?l?lrint)\s*\(")
READS_A_DOUBLE = re.compile(r"\b(?:toDouble|toFloat|current_double|(?:std::)?(?:trunc|floor|ceil|round)|double|float"
                            r"|qreal|static_cast\s*<\s*(?:double|float|qreal)\s*>)\s*\(")
# Element accessors that hand out the container's value type.
ELEMENT_CALLS = {"value", "at", "first", "last", "front", "back", "constFirst", "constLast", "take", "takeFirst",
                 "takeLast", "takeAt", "operator[]"}
VARIANT_CONTAINER_CALLS = ("toMap", "toList", "toHash", "toVariantMap", "toVariantList", "toVariantHash")


def blank_comments_and_strings(text):
    """The text with comments and the insides of literals blanked, lines kept."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_end = text.find("(", i + 2)
            delimiter = text[i + 2:open_end]
            end = text.find(")" + delimiter + '"', open_end)
            end = n if end < 0 else end + len(delimiter) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:end - 1]) + " ")
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def receiver_before(text, dot):
    """The expression that ends just before `dot`: a name, a call or an index, with their own receivers."""
    j = dot
    while j > 0 and text[j - 1].isspace():
        j -= 1
    return text[:j]


def skip_group_back(text, end, open_char, close_char):
    """The index of the bracket opening the group that closes at text[end - 1]."""
    depth = 0
    j = end - 1
    while j >= 0:
        if text[j] == close_char:
            depth += 1
        elif text[j] == open_char:
            depth -= 1
            if depth == 0:
                return j
        j -= 1
    return 0


def last_name(text):
    match = re.search(r"(" + IDENTIFIER + r")\s*$", text)
    return match.group(1) if match else None


KEYWORDS = {"return", "case", "else", "new", "delete", "throw", "goto", "typename", "operator", "sizeof", "emit",
            "Q_EMIT", "co_return", "using", "namespace", "struct", "class", "enum", "default"}
DOUBLE_TYPES = re.compile(r"^(?:double|float|qreal|(?:QList|QVector|std::vector|std::array) ?< ?(?:double|float|qreal)\b.*)$")
VARIANT_CONTAINER_TYPES = re.compile(
    r"^(?:QVariantMap|QVariantList|QVariantHash|(?:QList|QVector) ?< ?QVariant ?>|(?:QMap|QHash) ?< ?QString ?, ?QVariant ?>)$")
SWITCH_LABEL = re.compile(r"\bcase\s+(?:QMetaType|QVariant)::(\w+)\s*:")
# The integer conversions that give a variant's exact value when it holds one of these types.
EXACT = {"toInt": {"Int", "Short", "UShort", "Char", "SChar", "UChar", "Bool"},
         "toUInt": {"UInt", "UShort", "UChar", "Bool"},
         "toLongLong": {"Int", "UInt", "LongLong", "Long", "Short", "UShort", "Char", "SChar", "UChar", "Bool"},
         "toULongLong": {"UInt", "ULongLong", "ULong", "UShort", "UChar", "Bool"},
         "long": {"Long"}, "int": {"Int"}, "qlonglong": {"LongLong"}, "qint64": {"LongLong"}}


class Names:
    """The type each name was last declared with before a place in the file: a rough stand-in for scopes."""

    def __init__(self, text, header=""):
        self.text = text
        # The class's own header declares its members: they count as declared before the file's first line.
        self.header = header
        self.declarations = {}

    def declared_type(self, name, position):
        if name not in self.declarations:
            pattern = re.compile(r"(?<![\w:.>])([A-Za-z_][\w:]*(?:\s*<[^;(){}]*?>)?)\s*(?:\bconst\b\s*)?[&*]*\s*\b"
                                 + re.escape(name) + r"\s*(?=[=;,)({:\[])")

            def found_in(text, offset):
                return [(offset if offset is not None else m.start(), re.sub(r"\s+", " ", m.group(1)))
                        for m in pattern.finditer(text) if m.group(1) not in KEYWORDS]

            self.declarations[name] = found_in(self.header, -1) + found_in(self.text, None)
        found = None
        for start, type_name in self.declarations[name]:
            if start >= position:
                break
            found = type_name
        return found

    def iterates_variant_container(self, name, position):
        found = None
        for match in ITERATOR_NAME.finditer(self.text, 0, position):
            if match.group(1) == name:
                found = match
        return bool(found) and self.is_variant_container(found.group(2), found.start())

    def is_variant_container(self, expression, position):
        expression = expression.rstrip()
        if expression.endswith(")"):
            start = skip_group_back(expression, len(expression), "(", ")")
            return last_name(expression[:start]) in VARIANT_CONTAINER_CALLS
        name = last_name(expression)
        type_name = self.declared_type(name, position) if name else None
        return bool(type_name) and bool(VARIANT_CONTAINER_TYPES.match(type_name))

    def is_variant(self, expression, position):
        """Whether the expression ending the text is a variant."""
        expression = expression.rstrip()
        if expression.endswith(")"):
            start = skip_group_back(expression, len(expression), "(", ")")
            callee = last_name(expression[:start])
            before = expression[:start].rstrip()
            if callee == "attributeValue":
                return True
            if callee not in ELEMENT_CALLS:
                return False
            owner = before[: len(before) - len(callee)].rstrip()
            if owner.endswith("->"):
                owner = owner[:-2]
            elif owner.endswith("."):
                owner = owner[:-1]
            else:
                return False
            owner = owner.rstrip()
            if callee == "value" and not owner.endswith(")") and self.iterates_variant_container(last_name(owner),
                                                                                                 position):
                return True
            return self.is_variant_container(owner, position)
        if expression.endswith("]"):
            start = skip_group_back(expression, len(expression), "[", "]")
            return self.is_variant_container(expression[:start], position)
        name = last_name(expression)
        return bool(name) and self.declared_type(name, position) == "QVariant"

    def reads_a_double(self, argument, position):
        if READS_A_DOUBLE.search(argument):
            return True
        # A double name, alone, indexed or scaled: score, display.at(0), ratio * dpi.
        match = re.match(r"\s*\(?\s*(" + IDENTIFIER + r")\s*(?:$|[-+*/)\[]|\.\s*(?:at|value|first|last)\s*\()", argument)
        if not match:
            return False
        type_name = self.declared_type(match.group(1), position)
        return bool(type_name) and bool(DOUBLE_TYPES.match(type_name))


def exact_in_its_case(text, position, receiver, conversion):
    """A conversion under case labels of a switch over the same variant, for types it holds exactly."""
    labels = list(SWITCH_LABEL.finditer(text, 0, position))
    if not labels:
        return False
    # The labels of the group right above the conversion, with nothing but braces between them.
    group = [labels[-1]]
    for label in reversed(labels[:-1]):
        if text[label.end():group[0].start()].strip(" \n\t{}") != "":
            break
        group.insert(0, label)
    between = text[group[-1].end():position]
    if ";" in between or "case" in between:
        return False
    switch = text.rfind("switch", 0, group[0].start())
    name = last_name(receiver.rstrip())
    if switch < 0 or not name:
        return False
    if not re.search(r"\b" + re.escape(name) + r"\b", argument_after(text, text.index("(", switch))):
        return False
    return all(label.group(1) in EXACT.get(conversion, set()) for label in group)


def argument_after(text, open_paren):
    """The text inside the parentheses that open at text[open_paren]."""
    depth = 0
    for j in range(open_paren, len(text)):
        if text[j] == "(":
            depth += 1
        elif text[j] == ")":
            depth -= 1
            if depth == 0:
                return text[open_paren + 1:j]
    return text[open_paren + 1:]


def operand_after(text, start):
    """The operand a C-style cast applies to: a name with its calls and indexes."""
    match = re.match(r"\s*(?:[A-Za-z_][\w:]*|\()", text[start:])
    if not match:
        return ""
    end = start + match.end()
    if text[end - 1] == "(":
        return "(" + argument_after(text, end - 1) + ")"
    while end < len(text) and text[end] in ".([":
        if text[end] == ".":
            name = re.match(r"\." + IDENTIFIER, text[end:])
            if not name:
                break
            end += name.end()
        else:
            close = ")" if text[end] == "(" else "]"
            depth = 0
            for j in range(end, len(text)):
                if text[j] in "([":
                    depth += 1
                elif text[j] in ")]":
                    depth -= 1
                    if depth == 0:
                        end = j + 1
                        break
            else:
                break
            if close == "]" and text[end - 1] != "]":
                break
    return text[start:end]


def findings(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = blank_comments_and_strings(f.read())
    header = ""
    if path.endswith(".cpp") and os.path.exists(path[:-4] + ".h"):
        with open(path[:-4] + ".h", encoding="utf-8", errors="replace") as f:
            header = blank_comments_and_strings(f.read())
    names = Names(text, header)
    found = set()
    for match in VARIANT_TO_INTEGER.finditer(text):
        receiver = receiver_before(text, match.start())
        conversion = re.sub(r"[\s.(<>]|^value", "", match.group(0).lstrip(". \t").replace("value<", "<"))
        if names.is_variant(receiver, match.start()) and not exact_in_its_case(text, match.start(), receiver,
                                                                                conversion):
            found.add(match.start())
    for match in QVARIANT_CAST.finditer(text):
        found.add(match.start())
    for pattern in (STATIC_CAST, FUNCTIONAL_CAST, ROUNDING):
        for match in pattern.finditer(text):
            if names.reads_a_double(argument_after(text, match.end() - 1), match.start()):
                found.add(match.start())
    for match in C_CAST.finditer(text):
        if names.reads_a_double(operand_after(text, match.end()), match.start()):
            found.add(match.start())
    return sorted({text.count("\n", 0, offset) + 1 for offset in found})


def read_tolerated(path):
    tolerated = {}
    if not os.path.exists(path):
        return tolerated
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            source, sep, code = line.partition(": ")
            if not sep:
                sys.exit(f"{path}:{number}: expected '<path>: <code>'")
            tolerated[(source, code.strip())] = False
    return tolerated


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    folders = sys.argv[2:] or [os.path.join("runtime", "api"), os.path.join("runtime", "qml")]
    tolerated_path = os.environ.get("TOLERATED", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                              "unbounded-integers.txt"))
    tolerated = read_tolerated(tolerated_path)
    errors = 0
    for folder in folders:
        for directory, _, files in sorted(os.walk(os.path.join(root, folder))):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root)
                if relative in EXEMPT:
                    continue
                lines = None
                for number in findings(path):
                    if lines is None:
                        with open(path, encoding="utf-8", errors="replace") as f:
                            lines = f.read().split("\n")
                    code = lines[number - 1].strip()
                    if (relative, code) in tolerated:
                        tolerated[(relative, code)] = True
                        continue
                    print(f"{relative}:{number}: {code}")
                    errors += 1
    for (source, code), used in tolerated.items():
        if not used:
            print(f"{os.path.basename(tolerated_path)}: {source}: {code} is no longer needed; remove it")
            errors += 1
    if errors:
        print(f"{errors} unbounded integer conversion error(s): use core/variant_integers.h")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
