/*
 * Applies the save-record macro to the date, day and calendar.
 */
#include "data/data_calendar.h"

#include "data/save_record_class.h"

PLUMBIX_SAVE_RECORD(Data_Calendar_Date)
PLUMBIX_SAVE_RECORD(Data_Calendar_Day)
PLUMBIX_SAVE_RECORD(Data_Calendar)
