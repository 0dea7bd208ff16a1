/*
 * Hands out one shared, default-built record, constructed on first use.
 */
#include "sim/slime_bump_data.h"

const Slime_Bump_Data& Slime_Bump_Data::Empty() {
    static const Slime_Bump_Data empty;
    return empty;
}
