/*
 * Builds a vector through its setters, so a Horizontal one stores them swapped.
 */
#include "ui/directionalvector.h"

DirectionalVector DirectionalVector::Directional(::Direction dir, float X, float Y) {
    DirectionalVector v(dir, glm::vec2(0.0f));
    v.SetX(X);
    v.SetY(Y);
    return v;
}
