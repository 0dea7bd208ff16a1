/*
 * Copies the unlocked names and extends them with unprefixed forms of old entries, keeping the old
 * entries too.
 */
#include "data/data_unlockables.h"

#include "data/save_record_class.h"

#include <algorithm>

void Data_Unlockables::CopyFrom(const Data_Unlockables* from) {
    // With a null from, the current list is still converted in place.
    if (from)
        UnlockedItems = from->UnlockedItems;
    static constexpr std::string_view prefixes[] = {"Solid Color - ", "Liquid Color - "};
    // Index loop: entries appended during the pass are visited too.
    for (std::size_t i = 0; i < UnlockedItems.size(); ++i) {
        for (std::string_view prefix : prefixes) {
            const std::size_t at = UnlockedItems[i].find(prefix);
            if (at == std::string::npos)
                continue;
            // "Solid Color - Red" gives "Red", which is appended only when the list lacks it.
            std::string plain = UnlockedItems[i];
            plain.erase(at, prefix.size());
            if (std::find(UnlockedItems.begin(), UnlockedItems.end(), plain) == UnlockedItems.end())
                UnlockedItems.push_back(std::move(plain));
        }
    }
}

PLUMBIX_SAVE_RECORD(Data_Unlockables)
