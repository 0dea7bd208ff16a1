/*
 * Copies a gift field by field, converting old-format slime colours on the way.
 */
#include "data/data_gift.h"

#include "data/save_record_class.h"

void Data_Gift::CopyFrom(const Data_Gift& from) {
    Wrap = from.Wrap;
    Ribbon = from.Ribbon;
    UniqueID = from.UniqueID;
    Message = from.Message;
    Opened = from.Opened;
    Slime.CopyFrom(from.Slime);
}

PLUMBIX_SAVE_RECORD(Data_Gift)
