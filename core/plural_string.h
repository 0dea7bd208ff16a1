/*
 * Stateless helpers that pair a count with a regular noun, passed in its singular form.
 */
#pragma once
#include <string>
#include <string_view>

class PluralString {
public:
    // "3 slimes", "1 slime".
    static std::string PluralWord_WithValue(std::string_view word, int n);
    // "slimes", "slime".
    static std::string PluralWord_Only(std::string_view word, int n);
};
