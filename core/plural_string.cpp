/*
 * Builds count phrases by adding an s for every count except 1, so 0 and negatives are plural.
 */
#include "core/plural_string.h"

std::string PluralString::PluralWord_WithValue(std::string_view word, int n) {
    return std::to_string(n) + " " + PluralWord_Only(word, n);
}

std::string PluralString::PluralWord_Only(std::string_view word, int n) {
    std::string out(word);
    if (n != 1) out += "s";
    return out;
}
