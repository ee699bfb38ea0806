#include "geocoding/configuration/phrase_enumeration.h"

#include "geocoding/configuration/Section_reader.h"
#include "geocoding/configuration/Symbol.h"

#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

namespace {

// Elements and alternative ends passed on one path; each takes a frame of the
// walk's recursion.
constexpr std::size_t max_path_depth = 10000;
// Far beyond any street type or direction, and short enough that a phrase
// built from one long literal repeated cannot fill memory.
constexpr std::size_t max_phrase_units = 4096;

// The backtracking walk. `rest_` holds what is left of every alternative the
// path is inside, innermost last; each step moves one element forward and
// puts everything back on return, so the caller resumes with the next
// alternative of its own element.
class Phrase_walk
{
public:
    Phrase_walk(const Phrase_sink& sink, Phrase_budget& budget)
        : sink_(sink)
        , budget_(budget)
    { }

    void run(Symbol& start)
    {
        std::vector<Grammar_element> sequence(1);
        sequence[0].symbol = &start;
        rest_.push_back({ &sequence, 0, nullptr });
        visit();
    }

private:
    struct Cursor
    {
        const std::vector<Grammar_element>* elements;
        std::size_t index;
        Symbol* entered; // the symbol whose alternative this is
    };

    void visit()
    {
        if (++depth_ > max_path_depth)
            throw_malformed();
        if (rest_.empty())
            deliver();
        else if (rest_.back().index == rest_.back().elements->size())
            leave_alternative();
        else
            step();
        --depth_;
    }

    void deliver()
    {
        if (budget_.left == 0 || phrase_.size() > budget_.units_left)
            throw_malformed();
        --budget_.left;
        budget_.units_left -= phrase_.size();
        sink_(phrase_, tag_);
    }

    // Past the last element: the walk goes on after the element that entered
    // the alternative, outside its symbol. The path's tag stays: the phrase
    // still holds what the tag's element matched.
    void leave_alternative()
    {
        const Cursor left = rest_.back();
        rest_.pop_back();
        active_.erase(left.entered);
        visit();
        if (left.entered != nullptr)
            active_.insert(left.entered);
        rest_.push_back(left);
    }

    void step()
    {
        const std::size_t top = rest_.size() - 1;
        const Grammar_element& element = (*rest_[top].elements)[rest_[top].index];
        ++rest_[top].index;
        Symbol* symbol = element.symbol;
        if (symbol == nullptr || symbol->kind == Symbol::input_field)
            visit();
        else if (symbol->kind == Symbol::literal)
            append_literal(*symbol);
        else
            enter(*symbol);
        --rest_[top].index;
    }

    void append_literal(const Symbol& symbol)
    {
        if (symbol.expression)
            throw std::runtime_error("Unexpected regular expression set for terminal symbol");
        const std::size_t length = phrase_.size();
        if (!phrase_.empty())
            phrase_ += u' ';
        phrase_ += symbol.literal_text;
        if (phrase_.size() > max_phrase_units)
            throw_malformed();
        visit();
        phrase_.resize(length);
    }

    // A tag entered while the path has none becomes the path's tag until the
    // walk backtracks out of its element.
    void enter(Symbol& symbol)
    {
        if (!active_.insert(&symbol).second)
            throw_malformed();
        const bool opens_tag = symbol.tag && tag_ == nullptr;
        if (opens_tag)
            tag_ = &symbol;
        bool entered = false;
        for (const auto& alternative : symbol.alternatives) {
            if (!alternative->enabled || alternative->needs_extent)
                continue;
            entered = true;
            descend(alternative->elements, symbol);
        }
        if (!entered)
            descend(no_elements_, symbol);
        if (opens_tag)
            tag_ = nullptr;
        active_.erase(&symbol);
    }

    void descend(const std::vector<Grammar_element>& elements, Symbol& symbol)
    {
        rest_.push_back({ &elements, 0, &symbol });
        visit();
        rest_.pop_back();
    }

    const Phrase_sink& sink_;
    Phrase_budget& budget_;
    std::vector<Cursor> rest_;
    std::u16string phrase_;
    Symbol* tag_ = nullptr;
    std::unordered_set<Symbol*> active_;
    std::size_t depth_ = 0;
    const std::vector<Grammar_element> no_elements_;
};

} // namespace

void enumerate_phrases(Symbol& start, const Phrase_sink& sink, Phrase_budget& budget)
{
    Phrase_walk(sink, budget).run(start);
}

} // namespace Vexa_runtimecore::Geocoding
