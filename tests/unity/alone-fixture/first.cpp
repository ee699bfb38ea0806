// The first source of the fixture's batch: its include serves the sources
// after it in the batch.
#include <string>

std::string first_name()
{
    return "first";
}
