/*
 * Loads the default asset folder, then builds a simple and a rich button in code from one loaded
 * action, so authored data and built buttons are checked together. The action's bool variable
 * links the two halves: a click flips it, and the simple button's sprite must then match the
 * action's current state. The assets are checked first because the buttons are built from them.
 */
#include "core/variable_bool.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/widgets/ui_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui_test_support.h"
#include "input/button_templates.h"
#include "input/buttonaction.h"
#include "input/generated_sprite.h"
#include "input/mybutton_click.h"

#include <gtest/gtest.h>

namespace {

TEST(ButtonTemplates, AuthoredButtonsLoadCleanAndBuildFromCode) {
    // Has to exist before the load, or naming errors logged during it would be missed.
    engine::LogCapture log;
    engine::AssetDatabase db;
    db.load_folder(engine::AssetDatabase::default_assets_folder());
    EXPECT_FALSE(log.contains("NAMING ERROR")) << ::testing::PrintToString(log.errors());
    for (Generated_Sprite* s : db.all<Generated_Sprite>())
        EXPECT_NE(s->Sprite(), nullptr) << s->name;
    auto* sound = db.get<ButtonAction>("BA - Sound");
    ASSERT_NE(sound, nullptr);
    VariableBool* flag = sound->VariableBool();
    ASSERT_NE(flag, nullptr);

    ui_test::UiScene ui;
    ButtonTemplates::Options o;
    o.size = {470, 140};
    MyButton_Click_Simple& simple = ButtonTemplates::Simple(ui.top(), sound, o);
    MyButton_Click& rich = ButtonTemplates::Rich(ui.top(), sound, o);
    ui.frame();
    // The action shows on the last button presented with it.
    EXPECT_EQ(sound->Button, &rich);
    flag->Value(false);
    sound->UpdateButton();
    // Read after the reset above, so the check compares with the value the click starts from.
    const bool before = flag->Value();
    simple.button->click();
    EXPECT_NE(flag->Value(), before);
    // The simple button must follow the flag even though the action's Button now points to the
    // rich one.
    EXPECT_EQ(simple.backgroundImage->sprite, Generated_Sprite::Of(sound->State().Background));
    auto* title = dynamic_cast<engine::UILabel*>(rich.title);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->label().text(), "Sound");
    EXPECT_EQ(title->label().settings().alignment, 4098);
    // The image sits inside its padding; the debug image is off without the debug switch.
    EXPECT_EQ(rich.InnerImage->offset_min(), glm::vec2(30, 30));
    EXPECT_EQ(rich.InnerImage->offset_max(), glm::vec2(-250, -30));
    EXPECT_FALSE(rich.debugImages[0]->enabled());
    ui.frame();
    EXPECT_EQ(rich.spin->child_count(), 1u); // the rotating object, rebuilt on every change
}

} // namespace
