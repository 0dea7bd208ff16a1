/*
 * Declares the authored fields of a window's content and composes the texts of three unlock
 * messages. Each SetupAndDisplay method overwrites Title and Message and then calls Display, whose
 * listeners run at once and can build the window from those fields. The coin figures come from the
 * Unlockables_Coins passed in and are read when the text is made, so an open window does not
 * follow later changes.
 */
#include "ui/modal_window_content.h"

#include "engine/assets/asset_fields.h"

#include "core/plural_string.h"
#include "data/definition.h"
#include "input/buttonaction.h"

void Modal_Window_Content::describe(engine::AssetFields<Modal_Window_Content>& f) {
    using C = Modal_Window_Content;
    // Only the name is an authored field; the Template pointer is not described here.
    f.field("Template", &C::TemplateName);
    f.field("Title", &C::Title);
    f.field("Message", &C::Message);
    f.field("ContentSize", &C::ContentSize);
    f.field("Actions", &C::Actions);
    f.field("Cancel", &C::Cancel);
    f.field("ShowCloseButton", &C::ShowCloseButton);
    f.field("ShowCancelButton", &C::ShowCancelButton);
    f.field("AlternateCloseButton", &C::AlternateCloseButton);
}

std::string Modal_Window_Content::Unlockable_Description(const ::Definition& definition) {
    const std::string& d = definition.Unlockable.Description;
    // The blank line belongs to the description, so an empty description leaves no gap, while
    // "Red" becomes "Red" and two line breaks.
    return d.empty() ? std::string() : d + "\n\n";
}

std::string Modal_Window_Content::Unlockable_Name(const ::Definition& definition) {
    return "<size=60><b><color=white>" + definition.DisplayName() + "</color></b></size>\n\n" +
           Unlockable_Description(definition);
}

void Modal_Window_Content::SetupAndDisplay_AlreadyOwn(::Definition* definition) {
    if (!definition)
        return;
    Title = definition->Name;
    Message = Unlockable_Name(*definition) + "祝贺你! 你已拥有这件物品.";
    // Must follow the two assignments, since the window takes its texts while Display runs.
    Display(definition);
}

void Modal_Window_Content::SetupAndDisplay_UnlockWithCoins(::Definition* definition,
                                                           const Unlockables_Coins& unlockables) {
    if (!definition)
        return;
    Title = "解锁物品";
    // With a cost of 50 and 120 coins held, the question quotes 50 and the closing sentence 120.
    Message = Unlockable_Name(*definition) + "解锁这个物品需要花费 " +
              PluralString::PluralWord_WithValue("金币", unlockables.Cost(*definition)) + "?" + "\n\n" +
              "你目前有 " + PluralString::PluralWord_WithValue("金币", unlockables.Coins()) + ".";
    Display(definition);
}

void Modal_Window_Content::SetupAndDisplay_MoreCoinsNeeded(::Definition* definition,
                                                           const Unlockables_Coins& unlockables) {
    // Without an item nothing is shown and the earlier texts stay.
    if (!definition)
        return;
    Title = "需要更多的金币";
    Message = Unlockable_Name(*definition) + "你需要 " +
              PluralString::PluralWord_WithValue("金币", unlockables.CoinsNeeded(*definition)) +
              " 解锁此物品." + "\n\n" + "通过出售粘液或观看视频来赚取金币.";
    Display(definition);
}

PLUMBIX_ASSET_CLASS(Modal_Window_Content, ModalEvent)
