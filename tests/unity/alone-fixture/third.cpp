// Includes what it uses: it compiles anywhere.
#include <string>

std::string third_name()
{
    return "third";
}
