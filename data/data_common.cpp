/*
 * Starts the rating-request timestamp at the clock's current ticks on construction.
 */
#include "data/data_common.h"

#include "data/save_record_class.h"
#include "engine/core/clock.h"

Data_Common::Data_Common() : lastShown_RatingRequest(engine::Clock::current().now_ticks()) {}

PLUMBIX_SAVE_RECORD(Data_Common)
