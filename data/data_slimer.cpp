/*
 * Applies the save-record macro to Data_Slimer, which copies by plain assignment.
 */
#include "data/data_slimer.h"

#include "data/save_record_class.h"

PLUMBIX_SAVE_RECORD(Data_Slimer)
