#pragma once
// What a viewer reads of the layout settings of the grid that shows it. The settings record itself
// belongs to the grid list (it holds scroll-view types); the viewer sees it through this base.
#include "engine/assets/asset_class.h"

class Definition;

// Unlock rules of the items of a list: which of them are still locked.
class Definition_Unlock_Rules : public engine::Asset {
public:
    virtual bool IsUnlocked(const Definition& definition) const = 0;
};

class Viewer_Layout_Settings {
public:
    virtual ~Viewer_Layout_Settings() = default;
    // The unlock rules of the listed items; nothing when every item is selectable.
    virtual const Definition_Unlock_Rules* UnlockRules() const = 0;
    // Unselected items use the unselected colour style.
    virtual bool BackgroundsShown() const = 0;
    // The change value of the settings (a sum of their fields).
    virtual int DirtyInt() const = 0;
};

// An asset holding layout settings shared by several viewers.
class Viewer_Layout_Settings_Template : public engine::Asset {
public:
    virtual Viewer_Layout_Settings& LayoutSettings() = 0;
};
