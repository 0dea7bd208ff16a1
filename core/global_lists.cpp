/*
 * Names the shared definition lists for the authored asset. Rows refer to list objects, not to
 * their contents, so two names may lead to the same list, and a change made through one is then
 * seen through the other.
 */
#include "core/global_lists.h"

#include "data/variabledefinition_list.h"

void Global_Lists::describe(engine::AssetFields<Global_Lists>& f) {
    using G = Global_Lists;
    // The three achievement lists are independent references; nothing here builds the earnings or
    // followers list out of the full one.
    f.field("Achievements_All", &G::Achievements_All);
    f.field("Achievements_Earnings", &G::Achievements_Earnings);
    f.field("Achievements_Followers", &G::Achievements_Followers);
    f.field("Gifts", &G::Gifts);
    f.field("Slimes", &G::Slimes);
    f.field("Videos", &G::Videos);
    f.field("Orders", &G::Orders);
    f.field("Mixers", &G::Mixers);
    f.field("Selected_Decorations_Types", &G::Selected_Decorations_Types);
    f.field("DefaultGifts", &G::DefaultGifts);
    f.field("DefaultSlimes", &G::DefaultSlimes);
    // The six Guess_ names also exist in Global_Viewers, where they refer to viewers, so the
    // owning group matters when one is edited.
    f.field("Guess_Slime_Color", &G::Guess_Slime_Color);
    f.field("Guess_Slime_ColorType", &G::Guess_Slime_ColorType);
    f.field("Guess_Slime_Type", &G::Guess_Slime_Type);
    f.field("Guess_Decoration_Types", &G::Guess_Decoration_Types);
    f.field("Guess_Decoration_Colors", &G::Guess_Decoration_Colors);
    f.field("Guess_Decoration_Materials", &G::Guess_Decoration_Materials);
}

PLUMBIX_ASSET_CLASS(Global_Lists, engine::Asset)
