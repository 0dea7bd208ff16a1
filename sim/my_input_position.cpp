/*
 * Rounds positions to whole thousandths and shifts current to last on each update.
 */
#include "sim/my_input_position.h"

#include <cmath>

int MyInputPosition::ToThousandths(float v) {
    float t = v * 1000.0f;
    // Tested first, because comparisons with not-a-number are false and it would reach the integer
    // cast.
    if (std::isnan(t)) return 0;
    // 2147483520 is the largest float below 2^31.
    if (t >= 2147483520.0f) return 2147483520;
    if (t <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(std::nearbyint(t));
}

void MyInputPosition::Initialize(glm::vec2 p) {
    SetLast(p);
    SetCurrent(p);
}

void MyInputPosition::Update(glm::vec2 p) {
    L = C;
    SetCurrent(p);
}
