// Fuzz entry: tokenizes the input with and without a keyword; every token
// lies inside the list's text, levels never go below 0, failures say why.

#include "projection/core/pe_tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    static pe_token_list list;
    for (const char* keyword : { static_cast<const char*>(nullptr), "unit", "datum" }) {
        if (pe_tokenize(&list, input.c_str(), keyword) != 0) {
            if (list.code == 0 || list.message[0] == '\0')
                std::abort();
            continue;
        }
        if (list.count < 0 || list.count > PE_TOKEN_MAX)
            std::abort();
        for (int i = 0; i < list.count; ++i) {
            const pe_token& token = list.tokens[i];
            if (token.text < list.text || token.text > list.text + PE_TOKEN_TEXT_MAX || token.level < 0)
                std::abort();
        }
    }
    return 0;
}
