// Uses std::string without including <string>: it compiles only after
// first.cpp in the batch.
std::string second_name()
{
    return "second";
}
