#!/usr/bin/env python3
"""Fails on a file-local name that two sources of one unity batch define.

A unity build compiles a target's sources in batches, several files in one
translation unit, so the names each file meant for itself share one scope:
two anonymous-namespace or static helpers of one name in one namespace are a
redefinition, or worse an overload that a call in the other file silently
picks. The batches are cut as CMake cuts them (the listed order, so many
sources a batch), so the check answers whether the unity configure of the
same sources builds, from any build folder, unity or not.

File-local here is, at namespace scope of a .cpp file: whatever an anonymous
namespace declares (functions, variables, types, aliases), static functions
and variables, const and constexpr variables, types defined in the file,
aliases (using X = ..., typedef) and using-declarations (using a::b), and
macros left defined at the end of the file. Two aliases or using-declarations
of one name for the same entity are allowed, as C++ allows them; every other
second definition of a name in the same named namespace is an error, whatever
its parameters.

The check reads the token stream with comments, literals and preprocessor
lines taken out; it does not expand macros or read headers, so a file-local
name that clashes with a header's name is the compiler's to find.

Each list file holds a target's source folder on its first line (relative to
the list's own folder, or absolute), the batch size on the second and one
source per line after it (relative to the source folder, or absolute); CMake
writes one per target that opts in (tf_unity_build) into
<build>/unity/<target>.sources.

Usage: check-unity-names.py <folder of .sources files> <repository root>
"""

import os
import re
import sys

TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|\"|\S")
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)")
UNDEF = re.compile(r"^\s*#\s*undef\s+([A-Za-z_]\w*)")
TYPE_KEYS = {"class", "struct", "union", "enum"}
# Names meant to be overloaded by every file for its own types: GoogleTest
# finds a value's printer by argument-dependent lookup on the value's type,
# and a second printer of one type is a redefinition the compiler refuses.
OVERLOADED_BY_TYPE = {"PrintTo"}
# One lexeme the token stream leaves out or stands in for: a preprocessor
# line, a comment, a literal (with its encoding prefix, so u'x' is one
# literal), and words and numbers, taken whole so that no literal starts
# inside one (a digit separator: 1'000).
LEXEME = re.compile(r"""
    (?P<directive>^[ \t\f\v\r]*\#(?:\\\n|[^\n])*)
  | (?P<line_comment>//[^\n]*)
  | (?P<block_comment>/\*.*?(?:\*/|\Z))
  | (?P<raw>(?:u8|[uUL])?R"(?P<delimiter>[^(\s]*)\(.*?(?:\)(?P=delimiter)"|\Z))
  | (?P<string>(?:u8|[uUL])?"(?:\\.|[^"\\\n])*"?)
  | (?P<character>(?:u8|[uUL])?'(?:\\.|[^'\\\n])*'?)
  | (?P<word>[A-Za-z_]\w*|\d[\w.']*)
""", re.S | re.M | re.X)
SPECIFIERS = {"static", "inline", "constexpr", "const", "extern", "thread_local", "volatile", "mutable"}


def strip(text):
    """The text with comments and literals blanked (lines kept), and the
    preprocessor lines as (line number, joined text)."""
    directives = []
    position = [0, 1]  # offset, line number there

    def replace(match):
        kind = match.lastgroup
        if kind == "word":
            return match.group(0)
        lexeme = match.group(0)
        if kind == "directive":
            start = match.start()
            position[1] += text.count("\n", position[0], start)
            position[0] = start
            directives.append((position[1], lexeme.replace("\\\n", "").lstrip()))
            return "\n" * lexeme.count("\n")
        if kind == "line_comment":
            return ""
        if kind == "block_comment":
            return "\n" * lexeme.count("\n") + " "
        if kind == "raw":
            return '"' + "\n" * lexeme.count("\n")
        return '"' if kind == "string" else "0"

    return LEXEME.sub(replace, text), directives


def tokens(text):
    for number, content in enumerate(text.split("\n"), 1):
        for match in TOKEN.finditer(content):
            yield number, match.group(0)


def skip_balanced(statement, index, open_, close):
    depth = 0
    while index < len(statement):
        token = statement[index][1]
        if token == open_:
            depth += 1
        elif token == close:
            depth -= 1
            if depth == 0:
                return index + 1
        index += 1
    return index


def declared_name(statement):
    """(kind, name, detail) of a namespace-scope statement, or None.

    kind is "type", "alias", "using", "function", "variable"; detail is what
    tells a harmless second declaration from a clash (an alias's type), and
    the specifiers that make a function or variable file-local."""
    words = [t for _, t in statement]
    if not words:
        return None
    index = 0
    while index < len(words):
        if words[index] == "template":
            index = skip_balanced(statement, index + 1, "<", ">")
        elif words[index : index + 2] == ["[", "["]:
            # An attribute ([[noreturn]], [[nodiscard]]) names nothing.
            index = skip_balanced(statement, index, "[", "]")
        else:
            break
    words = words[index:]
    if not words or words[0] in ("namespace", "friend", "static_assert") or words[:2] == ["extern", '"']:
        return None
    if words[0] == "using":
        if len(words) > 1 and words[1] == "namespace":
            return None
        if "=" in words:
            return ("alias", words[1], " ".join(words[words.index("=") + 1:]))
        names = [w for w in words[1:] if w not in ("::", "typename", ";")]
        return ("using", names[-1], " ".join(words[1:])) if names else None
    if words[0] == "typedef":
        body = words[1:]
        if "(" in body and "*" in body:
            return ("alias", body[body.index("*") + 1], " ".join(body))
        names = [w for w in body if re.match(r"[A-Za-z_]\w*$", w)]
        return ("alias", names[-1], " ".join(body[:-1])) if names else None
    specifiers = set()
    position = 0
    while position < len(words) and words[position] in SPECIFIERS:
        specifiers.add(words[position])
        position += 1
    if position < len(words) and words[position] in TYPE_KEYS:
        rest = words[position + 1:]
        while rest and rest[0] in ("class", "struct", "alignas", "["):
            rest = rest[1:]
        if len(rest) >= 2 and re.match(r"[A-Za-z_]\w*$", rest[0]) and rest[1] in ("{", ":", "final"):
            return ("type", rest[0], "")
    depth = 0
    previous = None
    for offset, word in enumerate(words[position:], position):
        if word == "(" and depth == 0:
            # The first parenthesis names a function (or a variable's
            # constructor arguments); a qualified name is a member's or
            # another namespace's, declared elsewhere.
            if "=" in words[position:offset]:
                return _variable(words, position, offset, specifiers)
            if not previous or not re.match(r"[A-Za-z_]\w*$", previous[1]) or previous[0] == "::":
                return None
            if previous[1] in ("operator", "decltype", "alignas") or previous[1] in SPECIFIERS:
                return None
            if offset == position + 1 and not specifiers:
                # A function has its return type first: a name that opens
                # the statement is a macro's use (TEST, INSTANTIATE_TEST_SUITE_P).
                return None
            return ("function", previous[1], specifiers)
        if word in ("=", "{", ";", "[") and depth == 0:
            return _variable(words, position, offset, specifiers)
        if word == "<":
            depth += 1
        elif word == ">":
            depth -= 1
        previous = (words[offset - 1] if offset else "", word)
    return None


def _variable(words, position, end, specifiers):
    """The variable whose declarator ends before words[end], if any."""
    if "=" in words[position:end]:
        end = words.index("=", position)
    if "[" in words[position:end]:
        end = words.index("[", position)
    if end - position < 2:
        return None
    name, before = words[end - 1], words[end - 2]
    if not re.match(r"[A-Za-z_]\w*$", name) or before in ("::", "operator") or name in SPECIFIERS:
        return None
    return ("variable", name, specifiers)


def is_file_local(kind, detail, anonymous):
    if anonymous or kind in ("type", "alias", "using"):
        return True
    if "extern" in detail or "inline" in detail:
        return False
    if "static" in detail:
        return True
    return kind == "variable" and ("const" in detail or "constexpr" in detail)


def file_local_names(path):
    """Yields (line, key, kind, detail) of every file-local name of a source;
    key is (namespace path, name)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text, directives = strip(f.read())
    defined = {}
    for number, directive in directives:
        match = DEFINE.match(directive)
        if match:
            defined[match.group(1)] = number
            continue
        match = UNDEF.match(directive)
        if match:
            defined.pop(match.group(1), None)
    for name, number in defined.items():
        yield number, ("#define", name), "macro", ""

    scopes = []  # (kind, name): "namespace" (name "" when anonymous), "linkage", "block"
    blocks = 0  # the "block" entries of scopes, all at its end
    statement = []
    stream = list(tokens(text))
    index = 0

    def namespace_path():
        return "::".join(name for kind, name in scopes if kind == "namespace" and name)

    def in_anonymous():
        return any(kind == "namespace" and not name for kind, name in scopes)

    def emit(found, line):
        kind, name, detail = found
        if is_file_local(kind, detail, in_anonymous()):
            return [(line, (namespace_path(), name), kind, detail if kind in ("alias", "using") else "")]
        return []

    while index < len(stream):
        line, token = stream[index]
        index += 1
        if token == "{":
            words = [t for _, t in statement]
            if blocks:
                scopes.append(("block", ""))
                blocks += 1
            elif words[:1] == ["namespace"] or words[:2] == ["inline", "namespace"]:
                names = [w for w in words if w not in ("inline", "namespace", "::")]
                scopes.append(("namespace", "::".join(names)))
                statement = []
                continue
            elif words[:2] == ["extern", '"']:
                scopes.append(("linkage", ""))
                statement = []
                continue
            else:
                found = declared_name(statement + [(line, "{")])
                # "=" before any parenthesis: a default argument is no initializer.
                assigned = "=" in words and "(" not in words[: words.index("=")]
                is_initializer = found[0] == "variable" if found else assigned
                if found and statement:
                    for item in emit(found, statement[0][0]):
                        yield item
                if is_initializer:
                    # A braced initializer: the statement ends at its ";".
                    depth = 1
                    while index < len(stream) and depth:
                        depth += {"{": 1, "}": -1}.get(stream[index][1], 0)
                        index += 1
                    statement = [(line, "=")]
                    continue
                scopes.append(("block", ""))
                blocks += 1
            statement = []
            continue
        if token == "}":
            if scopes and scopes.pop()[0] == "block":
                blocks -= 1
            statement = []
            continue
        if blocks:
            continue
        if token == ";":
            if statement and statement[0][1] != "=":
                found = declared_name(statement + [(line, ";")])
                if found and found[0] != "function":
                    for item in emit(found, statement[0][0]):
                        yield item
            statement = []
            continue
        statement.append((line, token))


def read_batches(list_path):
    with open(list_path, encoding="utf-8") as f:
        lines = [l.strip() for l in f if l.strip()]
    if len(lines) < 2 or not lines[1].isdigit() or int(lines[1]) < 1:
        sys.exit(f"{list_path}: expected the source folder, the batch size, then the sources")
    folder = os.path.join(os.path.dirname(list_path), lines[0])
    size = int(lines[1])
    sources = [os.path.abspath(os.path.join(folder, source)) for source in lines[2:]]
    return [sources[i:i + size] for i in range(0, len(sources), size)]


def check_batch(target, number, batch, root):
    errors = 0
    first = {}
    for source in batch:
        shown = os.path.relpath(source, root) if source.startswith(root + os.sep) else source
        seen_here = set()
        for line, key, kind, detail in file_local_names(source):
            if key in seen_here:
                continue
            seen_here.add(key)
            if key not in first:
                first[key] = (shown, line, kind, detail)
                continue
            other, other_line, other_kind, other_detail = first[key]
            if kind == other_kind and kind in ("alias", "using") and detail == other_detail:
                continue
            if kind == other_kind == "function" and key[1] in OVERLOADED_BY_TYPE:
                continue
            namespace, name = key
            qualified = name if kind == "macro" or not namespace else f"{namespace}::{name}"
            print(f"{shown}:{line}: {kind} {qualified} is also defined in {other}:{other_line} "
                  f"(batch {number} of {target})")
            errors += 1
    return errors


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lists_folder, root = sys.argv[1], os.path.abspath(sys.argv[2])
    lists = sorted(f for f in os.listdir(lists_folder) if f.endswith(".sources"))
    if not lists:
        sys.exit(f"{lists_folder}: no .sources lists")
    errors = 0
    for list_name in lists:
        target = list_name[: -len(".sources")]
        for number, batch in enumerate(read_batches(os.path.join(lists_folder, list_name)), 1):
            errors += check_batch(target, number, batch, root)
    if errors:
        print(f"{errors} unity name clash(es)")
        return 1
    print(f"no unity name clashes in {len(lists)} target(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
