/*
 * Starts the reward timer at the clock's current ticks on construction.
 */
#include "data/data_timed_reward.h"

#include "data/save_record_class.h"
#include "engine/core/clock.h"

Data_Timed_Reward::Data_Timed_Reward() : TimerStartInTicks(engine::Clock::current().now_ticks()) {}

PLUMBIX_SAVE_RECORD(Data_Timed_Reward)
