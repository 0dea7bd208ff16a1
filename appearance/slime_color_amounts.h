#pragma once
// The poured amounts of the three colour ingredients, the values of the ingredients of the making
// steps Add_Color_1, Add_Color_2 and Add_Color_3. The making-steps registry (Global_Properties::
// Steps) provides them by deriving from this; without it every colour counts as fully poured.
class Slime_Color_Amounts {
public:
    virtual ~Slime_Color_Amounts() = default;
    // Current amount 0..1 of colour index (0, 1 or 2).
    virtual float ColorAmount(int index) const = 0;
};
