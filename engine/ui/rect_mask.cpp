#include "engine/ui/rect_mask.h"
