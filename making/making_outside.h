#pragma once
// What the making director asks of features beside and above it (navigation and windows, orders and
// their achievement, decoration capabilities). The assembly layer answers; the defaults do nothing.
#include <string_view>

class Definition;
class Definition_Decoration;
class Definition_Slime;

class Making_Outside {
public:
    virtual ~Making_Outside() = default;

    // The navigation acts as if its back button was pressed.
    virtual void Back() {}
    // Shows the named window ("Slime_Completed", "Order_IsMade") with slime.
    virtual void DisplayModal(std::string_view /*window*/, Definition_Slime* /*slime*/) {}
    // Dismisses the windows shown before a gift is prepared.
    virtual void DismissGiftModals() {}
    // The order achievement is set up for that many slimes.
    virtual void SetupOrderAchievement(int /*slimes*/) {}
    // The recipe an order asks for (nothing when the item is not an order).
    virtual Definition_Slime* OrderSlime(Definition* /*order*/) { return nullptr; }
    // The jar cell shows slime and the avatar image the order's customer.
    virtual void ShowOrder(Definition* /*order*/, Definition_Slime* /*slime*/) {}
    // Whether the user may change a decoration type's colours or material.
    virtual bool DecorationColorsCanBeChanged(const Definition_Decoration*) const { return false; }
    virtual bool DecorationMaterialCanBeChanged(const Definition_Decoration*) const { return false; }
};
