// Where clauses beside SQLite: seeded random clauses over a table of 400 rows
// select the same ids through Where_clause::matches and through
// SELECT id FROM t WHERE <clause> (case-sensitive LIKE, numbers stored as
// REAL, texts as TEXT). SQLite here only answers the question; no clause
// text ever reaches it from outside the test.
//
// The generator stays inside the language both share. Left out, each by the
// clause language's own rules where SQLite reads them differently:
//   - empty texts under LIKE: an empty NAME never matches LIKE '%' here;
//   - "_" directly after "%": the "%" run absorbs it;
//   - "[" sets: SQLite's LIKE has none;
//   - comparisons of a text field with a number: a text left side compares
//     with the number's text form ("1.000000");
//   - missing fields: they read as the number 0 here and as NULL in SQLite
//     (IS NULL is checked with rows that lack the field, at the end);
//   - division by a value that may be 0;
//   - chained comparisons (a = b = c).

#include "labeling/expressions/Where_clause.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace where_clause_sqlite_test {

using Vexa_runtimecore::Labeling::Attribute_map;
using Vexa_runtimecore::Labeling::Where_clause;
using Vexa_runtimecore::Map_renderer::Variant;

struct Row
{
    int id;
    double n; // a whole number
    double r; // a multiple of 0.25
    std::string s; // never empty
    bool has_s = true;
};

class Clause_generator
{
public:
    explicit Clause_generator(std::uint32_t seed)
        : random_(seed)
    { }

    std::string text(int length) { return pick_chars("abcAB_", length); }

    std::string condition(int depth)
    {
        const int kind = between(0, depth > 0 ? 9 : 6);
        switch (kind) {
        case 0:
            return number_side() + " " + comparison_operator() + " " + number();
        case 1:
            return "s " + comparison_operator() + " '" + text(between(1, 3)) + "'";
        case 2:
            return number_field() + not_word() + " BETWEEN " + number() + " AND " + number();
        case 3:
            return "s" + not_word() + " BETWEEN '" + text(1) + "' AND '" + text(2) + "'";
        case 4: {
            std::string list = number();
            for (int i = between(0, 4); i > 0; --i)
                list += ", " + number();
            return number_field() + not_word() + " IN (" + list + ")";
        }
        case 5:
            return "s" + not_word() + " IN ('" + text(1) + "', '" + text(2) + "')";
        case 6:
            return "s" + not_word() + " LIKE '" + like_pattern() + "'";
        case 7:
            return "(" + condition(depth - 1) + ") AND (" + condition(depth - 1) + ")";
        case 8:
            return "(" + condition(depth - 1) + ") OR (" + condition(depth - 1) + ")";
        default:
            return "NOT (" + condition(depth - 1) + ")";
        }
    }

    Row row(int id)
    {
        return { id, static_cast<double>(between(-20, 20)), between(-80, 80) * 0.25, text(between(1, 4)) };
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string pick_chars(const char* alphabet, int length)
    {
        const std::string letters = alphabet;
        std::string out;
        for (int i = 0; i < length; ++i)
            out.push_back(letters[static_cast<std::size_t>(between(0, static_cast<int>(letters.size()) - 1))]);
        return out;
    }

    std::string number_field() { return between(0, 1) == 0 ? "n" : "r"; }

    // Arithmetic divides only by a literal that is not 0.
    std::string number_side()
    {
        switch (between(0, 4)) {
        case 0:
            return number_field() + " + " + number();
        case 1:
            return number_field() + " - " + number_field();
        case 2:
            return number_field() + " * " + number();
        case 3:
            return number_field() + " / " + std::to_string(between(1, 4));
        default:
            return number_field();
        }
    }

    std::string number()
    {
        const int whole = between(0, 20);
        return between(0, 1) == 0 ? std::to_string(whole)
                                  : std::to_string(whole) + "." + std::to_string(between(0, 9)) + "5";
    }

    std::string comparison_operator()
    {
        static const char* const operators[] = { "=", "<", ">", "<>", "<=", ">=" };
        return operators[between(0, 5)];
    }

    std::string not_word() { return between(0, 2) == 0 ? " NOT" : ""; }

    std::string like_pattern()
    {
        std::string pattern;
        for (int i = between(1, 5); i > 0; --i) {
            const bool after_percent = !pattern.empty() && pattern.back() == '%';
            const std::string c = pick_chars(after_percent ? "abcAB%" : "abcAB%%_", 1);
            pattern += c;
        }
        return pattern;
    }

    std::mt19937 random_;
};

class Sqlite_table
{
public:
    explicit Sqlite_table(const std::vector<Row>& rows)
    {
        EXPECT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        exec("PRAGMA case_sensitive_like = ON");
        exec("CREATE TABLE t (id INTEGER PRIMARY KEY, n REAL, r REAL, s TEXT)");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO t VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
        for (const Row& row : rows) {
            sqlite3_bind_int(insert, 1, row.id);
            sqlite3_bind_double(insert, 2, row.n);
            sqlite3_bind_double(insert, 3, row.r);
            if (row.has_s)
                sqlite3_bind_text(insert, 4, row.s.c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(insert, 4);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    ~Sqlite_table() { sqlite3_close(db_); }

    std::set<int> select(const std::string& clause)
    {
        std::set<int> ids;
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT id FROM t WHERE " + clause;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << ": " << clause;
            return ids;
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
            ids.insert(sqlite3_column_int(statement, 0));
        sqlite3_finalize(statement);
        return ids;
    }

private:
    void exec(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

    sqlite3* db_ = nullptr;
};

// The rows the clause selects when read as a label source reads features:
// one map of the clause's fields, its entries found once and refilled per
// row (an absent field as the empty value a missing name reads as).
std::set<int> selected_through_entries(
    const Where_clause& where, const std::vector<Row>& rows, const std::vector<Attribute_map>& attributes)
{
    Attribute_map reader;
    for (const std::string& field : where.fields())
        reader.emplace(field, Variant());
    std::vector<const Variant*> entries;
    for (const std::string& field : where.fields())
        entries.push_back(&reader.find(field)->second);
    std::set<int> selected;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        for (auto& [field, value] : reader) {
            const auto found = attributes[k].find(field);
            value = found == attributes[k].end() ? Variant() : found->second;
        }
        if (where.matches(reader, entries))
            selected.insert(rows[k].id);
    }
    return selected;
}

TEST(Where_clause_sqlite, generated_clauses_select_the_rows_sqlite_selects)
{
    Clause_generator generator(150);
    std::vector<Row> rows;
    std::vector<Attribute_map> attributes;
    for (int id = 1; id <= 400; ++id) {
        rows.push_back(generator.row(id));
        attributes.push_back(
            { { "n", Variant(rows.back().n) }, { "r", Variant(rows.back().r) }, { "s", Variant(rows.back().s) } });
    }
    Sqlite_table table(rows);
    int selective = 0;
    for (int i = 0; i < 600; ++i) {
        const std::string clause = generator.condition(3);
        Where_clause where;
        where.set_text(clause);
        ASSERT_EQ(where.status(), 1) << clause;
        std::set<int> ours;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (where.matches(attributes[k]))
                ours.insert(rows[k].id);
        }
        const std::set<int> theirs = table.select(clause);
        ASSERT_EQ(ours, theirs) << clause;
        ASSERT_EQ(selected_through_entries(where, rows, attributes), ours) << clause;
        selective += !ours.empty() && ours.size() < rows.size();
    }
    // The clauses tell rows apart, not only everything or nothing.
    EXPECT_GT(selective, 200);
}

TEST(Where_clause_sqlite, is_null_selects_rows_that_lack_the_field)
{
    // Row 2 has no s: NULL in SQLite, absent from its attribute map.
    const std::vector<Row> rows = { { 1, 1, 0, "a" }, { 2, 2, 0, "", false }, { 3, 3, 0, "c" } };
    Sqlite_table table(rows);
    const std::vector<Attribute_map> attributes = {
        { { "n", Variant(1.0) }, { "s", Variant("a") } },
        { { "n", Variant(2.0) } },
        { { "n", Variant(3.0) }, { "s", Variant("c") } },
    };
    for (const char* clause : { "s IS NULL", "s IS NOT NULL", "n > 1 AND s IS NULL", "NOT (s IS NULL) AND n < 3" }) {
        Where_clause where;
        where.set_text(clause);
        std::set<int> ours;
        for (std::size_t k = 0; k < attributes.size(); ++k) {
            if (where.matches(attributes[k]))
                ours.insert(rows[k].id);
        }
        EXPECT_EQ(ours, table.select(clause)) << clause;
        EXPECT_EQ(selected_through_entries(where, rows, attributes), ours) << clause;
        EXPECT_FALSE(ours.empty()) << clause;
    }
}

// Fields whose names begin with a keyword, at every place a keyword may
// stand: each is one field, as SQLite reads it. Every row has every field
// but NOTES, which some rows lack (NULL in SQLite), so that no comparison
// meets a missing text.
TEST(Where_clause_sqlite, fields_that_begin_with_a_keyword_are_fields)
{
    const std::vector<std::string> numbers = { "LAB", "NOTABLE", "ORDER_NO", "ANDROID", "ISLAND", "INCOME", "LIKES",
        "ESCAPES", "BETWEENS", "OR2", "NULL_COUNT", "NOT\xC3\x89" };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    std::string create = "CREATE TABLE t (id INTEGER PRIMARY KEY, NOTE TEXT, NOTES TEXT";
    for (const std::string& name : numbers)
        create += ", " + name + " REAL";
    ASSERT_EQ(sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::mt19937 random(275);
    std::uniform_int_distribution<int> small(0, 5);
    const char* const notes[] = { "x", "y", "xy", "yx", "z" };
    std::vector<Attribute_map> rows;
    for (int id = 1; id <= 60; ++id) {
        const std::string note = notes[small(random) % 5];
        Attribute_map row { { "NOTE", Variant(note) } };
        std::string insert = "INSERT INTO t VALUES (" + std::to_string(id) + ", '" + note + "', ";
        if (id % 3 == 0) {
            insert += "NULL";
        } else {
            row["NOTES"] = Variant("n");
            insert += "'n'";
        }
        for (const std::string& name : numbers) {
            const double value = small(random);
            row[name] = Variant(value);
            insert += ", " + std::to_string(value);
        }
        ASSERT_EQ(sqlite3_exec(db, (insert + ")").c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << insert;
        rows.push_back(row);
    }
    const char* const clauses[] = {
        "NOTE = 'x'",
        "NOTE <> 'x'",
        "LAB = 1 OR NOTE = 'x'",
        "NOTE = 'x' AND LAB = 1",
        "NOT NOTE = 'x'",
        "NOTE IN ('x', 'y')",
        "NOTE NOT IN ('x')",
        "NOTE LIKE 'x%'",
        "NOTE NOT LIKE 'y%'",
        "NOTES IS NULL",
        "NOTES IS NOT NULL",
        "NOTES IS NULL OR NOTE = 'z'",
        "NOTABLE BETWEEN 2 AND 4",
        "NOTABLE NOT BETWEEN 2 AND 4",
        "ORDER_NO > 2 OR ANDROID < 3",
        "ANDROID = 1 AND ORDER_NO = 1",
        "ISLAND = 1",
        "ISLAND IS NOT NULL AND ISLAND < 2",
        "INCOME IN (1, 3)",
        "INCOME NOT IN (1, 3) AND LIKES >= 2",
        "ESCAPES = 0 OR BETWEENS = 5",
        "NULL_COUNT IS NULL",
        "OR2 = 1 OR NOTABLE = 1",
        "NOT\xC3\x89 = 2",
        "NOT (NOTE = 'x') AND NOTABLE = ORDER_NO",
    };
    for (const char* clause : clauses) {
        Where_clause where;
        where.set_text(clause);
        ASSERT_EQ(where.status(), 1) << clause;
        std::set<int> ours;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (where.matches(rows[k]))
                ours.insert(int(k) + 1);
        }
        std::set<int> theirs;
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, (std::string("SELECT id FROM t WHERE ") + clause).c_str(), -1, &statement, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(db) << ": " << clause;
        while (sqlite3_step(statement) == SQLITE_ROW)
            theirs.insert(sqlite3_column_int(statement, 0));
        sqlite3_finalize(statement);
        EXPECT_EQ(ours, theirs) << clause;
        for (const std::string& field : where.fields())
            EXPECT_TRUE(rows.front().count(field) != 0 || field == "NOTES") << clause << ": field " << field;
    }
    sqlite3_close(db);
}

} // namespace where_clause_sqlite_test
