/*
 * Recognises marker entries in Colors and copies a group with its percentage normalised.
 */
#include "data/data_decoration.h"

#include "data/save_record_class.h"

bool Data_Decoration::IsMarker(std::string_view entry) {
    return entry == Marker_Multi || entry == Marker_MultiColor || entry == Marker_PercentAdded;
}

void Data_Decoration::CopyFrom(const Data_Decoration& from) {
    Type = from.Type;
    Material = from.Material;
    Colors = from.Colors;
    RandomSeed = from.RandomSeed;
    // The target's own HasPercentAdded is left as it was.
    PercentAdded = from.HasPercentAdded ? from.PercentAdded : 1.0f;
}

PLUMBIX_SAVE_RECORD(Data_Decoration)
