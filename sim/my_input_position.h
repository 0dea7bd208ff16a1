#pragma once
// A position kept as whole thousandths, current and last, so that a recorded frame replays
// exactly what live play computed.
#include <glm/glm.hpp>

class MyInputPosition {
public:
    glm::ivec2 C{0}; // current × 1000
    glm::ivec2 L{0}; // last × 1000

    glm::vec2 Current() const { return FromThousandths(C); }
    glm::vec2 Last() const { return FromThousandths(L); }
    void SetCurrent(glm::vec2 p) { C = ToThousandths(p); }
    void SetLast(glm::vec2 p) { L = ToThousandths(p); }

    // Last then Current become p.
    void Initialize(glm::vec2 p);
    // Last takes Current, then Current becomes p.
    void Update(glm::vec2 p);

    // v × 1000 in single precision, to the nearest integer with halves to even; values beyond the
    // integer range are clamped and not-a-number stores 0.
    static int ToThousandths(float v);
    static glm::ivec2 ToThousandths(glm::vec2 p) { return {ToThousandths(p.x), ToThousandths(p.y)}; }
    static glm::vec2 FromThousandths(glm::ivec2 c) {
        return {static_cast<float>(c.x) / 1000.0f, static_cast<float>(c.y) / 1000.0f};
    }
};
