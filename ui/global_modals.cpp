/*
 * Expands one list of names twice: once to describe the asset's fields and once to collect the
 * contents that are set. Both uses therefore cover the same members in the same order.
 */
#include "core/global_groups.h"

#include "ui/modal_window_content.h"

namespace {
// Each name must be a member of Global_Modals; one left out here is neither described nor returned
// by All. The name also becomes the field's key: X(Error) turns into f.field("Error",
// &Global_Modals::Error).
#define PLUMBIX_MODALS(X)                                                                                         \
    X(Achievement_Progress) X(Achievement_Reward) X(Achievement_Status) X(DeleteAll_Gifts) X(DeleteAll_Slimes)     \
    X(DeleteAll_Videos) X(Gift_Delete) X(Slime_Delete) X(Video_Delete) X(Error) X(Gift_CannotOpen)                \
    X(Gift_Received) X(Gift_Selected_Open) X(Gift_Selected_Play) X(Gift_Send) X(Gift_Type) X(TooMany_Gifts)       \
    X(Order_IsMade) X(Slime_Completed) X(DailyOrdersComplete) X(Settings) X(Slime_Edit) X(Slime_Rename)           \
    X(Slime_Selected) X(TooMany_Slimes) X(Playing_SendGift) X(Playing_ShareHero) X(Playing_ShareSnapshot)         \
    X(RequestReview) X(Modal_RV_Close_Coins) X(Modal_RV_Close_Followers) X(Modal_RV_NoThanks_Coins)              \
    X(Modal_RV_NoThanks_Followers) X(TooMany_Videos) X(Video_Completed) X(Video_Selected) X(Video_TryAgain)
} // namespace

void Global_Modals::describe(engine::AssetFields<Global_Modals>& f) {
#define PLUMBIX_FIELD(m) f.field(#m, &Global_Modals::m);
    PLUMBIX_MODALS(PLUMBIX_FIELD)
#undef PLUMBIX_FIELD
}

std::vector<Modal_Window_Content*> Global_Modals::All() const {
    std::vector<Modal_Window_Content*> all;
// Unset members are skipped, so the result holds no nulls and can be shorter than the list.
#define PLUMBIX_ADD(m)                                                                                             \
    if (m)                                                                                                         \
        all.push_back(m);
    PLUMBIX_MODALS(PLUMBIX_ADD)
#undef PLUMBIX_ADD
    return all;
}
