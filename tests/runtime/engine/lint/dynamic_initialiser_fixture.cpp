// A namespace-scope object with a dynamic initialiser, for the lint's own test.
#include <string>

std::string lint_fixture_text = std::string(3, 'x');
