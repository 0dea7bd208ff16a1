#pragma once
// The layout of one item grid: direction, sizes, spacing, paddings, what the items show, zoom and
// snap. Held by a viewer or by a template asset several viewers share. Its change value sums the
// fields that reshape the grid; each reader keeps its own remembered value (a DirtyInt).
#include "data/viewer_layout_settings.h"
#include "ui/direction.h"
#include "ui/dirtyint.h"
#include "input/padding.h"
#include "ui/percentdimension.h"

#include <string>

class VariableFloat;
class VariableDefinition_Viewer;

struct SuperScrollView_GridLayout_Settings : public Viewer_Layout_Settings {
    bool Debug = false;
    Definition_Unlock_Rules* Unlockables = nullptr;
    ::Direction Direction = ::Direction::Vertical;
    bool AutoSelect = false;
    float ZoomAmount = 1.0f;
    bool HidePartiallyVisibleItemsOnEnter = false;
    bool HidePartiallyVisibleItemsOnExit = false;
    bool ShowBackgrounds = true;
    bool ShowHeaders = false;
    bool ShowSubHeaders = false;
    bool ShowDescriptions = true;
    bool ShowDelete = false;
    bool Spin = true;
    bool CenterItems = false;
    bool EvenlyDistributeItems = false;
    bool EvenlyDistributeItemsVertically = false;
    float MinScale = 1.0f;
    float MaxScale = 1.0f;
    VariableFloat* HighlightDuration = nullptr;
    PercentDimensionSize ItemSize;
    float HeaderSize = 0.0f;
    int ColumnCount = 0;
    float ColumnSpacing = 0.0f;
    float RowSpacing = 0.0f;
    float SectionSpacing = 0.0f;
    Padding ScrollViewPadding;
    Padding SectionPadding;
    float SnapVelocityThreshold = 0.0f;
    std::string BlankMessage = "添加一些东西开始.";

    static void describe(engine::AssetFields<SuperScrollView_GridLayout_Settings>& f);

    const Definition_Unlock_Rules* UnlockRules() const override { return Unlockables; }
    bool BackgroundsShown() const override { return ShowBackgrounds; }
    int DirtyInt() const override;
    bool IsLocked(const Definition* definition) const;

    // The viewer's layout settings as a grid's; a viewer without any gets its own default record.
    static SuperScrollView_GridLayout_Settings& Of(VariableDefinition_Viewer& viewer);
};

class SuperScrollView_GridLayout_Settings_Template : public Viewer_Layout_Settings_Template {
public:
    SuperScrollView_GridLayout_Settings Settings;
    static void describe(engine::AssetFields<SuperScrollView_GridLayout_Settings_Template>& f);
    Viewer_Layout_Settings& LayoutSettings() override { return Settings; }
};
