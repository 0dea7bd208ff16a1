/*
 * Applies the save-record macro to Data_Achievement, whose members are defined inline.
 */
#include "data/data_achievement.h"

#include "data/save_record_class.h"

PLUMBIX_SAVE_RECORD(Data_Achievement)
