/*
 * Ties authored JSON to the grid layout records and to the viewer that holds them, and answers
 * questions about a loaded layout. The describe tables pair keys with members, while paddings and
 * the viewer's own layout go through custom readers that can refuse bad input. Code then reaches a
 * viewer's layout through Of, which installs a default record where it finds no grid layout.
 * DirtyInt condenses the layout into one number for readers to compare with the one they kept, and
 * IsLocked consults the unlock rules the layout points to.
 */
#include "ui/superscrollview_gridlayout_settings.h"

#include "core/variable_values.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_fields.h"

#include <cstdint>

namespace {
// Padding is read field by field: {"Top", "Bottom", "Left", "Right"}.
bool read_padding(Padding& out, const nlohmann::json& v, std::string& error) {
    // A side that is not named keeps the value out already had. On a wrong type or unknown key the
    // comma expression stores the message and yields false, but sides read earlier stay written:
    // {"Bottom": 5, "Left": "x"} fails with Bottom already 5.
    if (!v.is_object())
        return error = "expected an object", false;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it->is_number())
            return error = it.key() + ": expected a number", false;
        const float f = it->get<float>();
        if (it.key() == "Top")
            out.Top = f;
        else if (it.key() == "Bottom")
            out.Bottom = f;
        else if (it.key() == "Left")
            out.Left = f;
        else if (it.key() == "Right")
            out.Right = f;
        else
            return error = "unknown field " + it.key(), false;
    }
    return true;
}

// Truncates toward zero: 0.25 becomes 250 and 0.0004 becomes 0, so DirtyInt can miss steps below a
// thousandth. The product has to fit an int, which limits f to roughly two million either way.
int thousandths(float f) {
    return static_cast<int>(f * 1000.0f);
}
} // namespace

void PercentDimension::describe(engine::AssetFields<PercentDimension>& f) {
    f.field("Dimension", &PercentDimension::Dimension);
    f.enumeration("Type", &PercentDimension::Type,
                  {{"Absolute", DimensionType::Absolute},
                   {"PercentOfWidth", DimensionType::PercentOfWidth},
                   {"PercentOfHeight", DimensionType::PercentOfHeight}});
}

void PercentDimensionSize::describe(engine::AssetFields<PercentDimensionSize>& f) {
    f.field("Width", &PercentDimensionSize::Width);
    f.field("Height", &PercentDimensionSize::Height);
}

// This table and DirtyInt are separate lists. A new member that reshapes the grid has to be
// entered in both, or it would load without changing the value that readers compare.
void SuperScrollView_GridLayout_Settings::describe(
    engine::AssetFields<SuperScrollView_GridLayout_Settings>& f) {
    using S = SuperScrollView_GridLayout_Settings;
    f.field("Debug", &S::Debug);
    f.field("Unlockables", &S::Unlockables);
    f.enumeration("Direction", &S::Direction,
                  {{"Vertical", ::Direction::Vertical},
                   {"Horizontal", ::Direction::Horizontal},
                   {"None", ::Direction::None}});
    f.field("AutoSelect", &S::AutoSelect);
    f.field("ZoomAmount", &S::ZoomAmount);
    f.field("HidePartiallyVisibleItemsOnEnter", &S::HidePartiallyVisibleItemsOnEnter);
    f.field("HidePartiallyVisibleItemsOnExit", &S::HidePartiallyVisibleItemsOnExit);
    f.field("ShowBackgrounds", &S::ShowBackgrounds);
    f.field("ShowHeaders", &S::ShowHeaders);
    f.field("ShowSubHeaders", &S::ShowSubHeaders);
    f.field("ShowDescriptions", &S::ShowDescriptions);
    f.field("ShowDelete", &S::ShowDelete);
    f.field("Spin", &S::Spin);
    f.field("CenterItems", &S::CenterItems);
    f.field("EvenlyDistributeItems", &S::EvenlyDistributeItems);
    f.field("EvenlyDistributeItemsVertically", &S::EvenlyDistributeItemsVertically);
    f.field("MinScale", &S::MinScale);
    f.field("MaxScale", &S::MaxScale);
    f.field("HighlightDuration", &S::HighlightDuration);
    f.field("ItemSize", &S::ItemSize);
    f.field("HeaderSize", &S::HeaderSize);
    f.field("ColumnCount", &S::ColumnCount);
    f.field("ColumnSpacing", &S::ColumnSpacing);
    f.field("RowSpacing", &S::RowSpacing);
    f.field("SectionSpacing", &S::SectionSpacing);
    f.custom("ScrollViewPadding", [](S& s, const nlohmann::json& v, engine::AssetLoadContext&,
                                     std::string& e) { return read_padding(s.ScrollViewPadding, v, e); });
    f.custom("SectionPadding", [](S& s, const nlohmann::json& v, engine::AssetLoadContext&, std::string& e) {
        return read_padding(s.SectionPadding, v, e);
    });
    f.field("SnapVelocityThreshold", &S::SnapVelocityThreshold);
    f.field("BlankMessage", &S::BlankMessage);
}

int SuperScrollView_GridLayout_Settings::DirtyInt() const {
    // Summed with wrap-around, as 32-bit integers do.
    std::uint32_t sum = static_cast<std::uint32_t>(Direction);
    // Negative values work too: a spacing of -1 gives -1000, whose unsigned form lowers the sum by
    // 1000 through the wrap.
    for (float f : {HeaderSize, ItemSize.Width.Dimension, ItemSize.Height.Dimension, ColumnSpacing,
                    RowSpacing, SectionSpacing, ZoomAmount, MinScale, MaxScale})
        sum += static_cast<std::uint32_t>(thousandths(f));
    sum += static_cast<std::uint32_t>(ColumnCount);
    sum += static_cast<std::uint32_t>(SectionPadding.DirtyInt());
    sum += static_cast<std::uint32_t>(ScrollViewPadding.DirtyInt());
    for (bool b : {AutoSelect, CenterItems, ShowBackgrounds, ShowDelete, ShowDescriptions, ShowHeaders,
                   ShowSubHeaders, Spin, EvenlyDistributeItems, EvenlyDistributeItemsVertically})
        sum += b ? 1u : 0u;
    return static_cast<int>(sum);
}

// Without rules or without a definition nothing counts as locked; both tests must precede the call
// that dereferences them.
bool SuperScrollView_GridLayout_Settings::IsLocked(const Definition* definition) const {
    return Unlockables && definition && !Unlockables->IsUnlocked(*definition);
}

SuperScrollView_GridLayout_Settings&
SuperScrollView_GridLayout_Settings::Of(VariableDefinition_Viewer& viewer) {
    if (auto* s = dynamic_cast<SuperScrollView_GridLayout_Settings*>(viewer.LayoutSettings()))
        return *s;
    // A viewer authored without settings (or with settings of another kind) gets the defaults.
    auto own = std::make_unique<SuperScrollView_GridLayout_Settings>();
    // Taken before the move, which empties own. The record itself stays where it is on the heap,
    // so the reference remains valid once the viewer owns it.
    auto& ref = *own;
    viewer.settingsTemplate = nullptr;
    viewer.Settings = std::move(own);
    return ref;
}

void SuperScrollView_GridLayout_Settings_Template::describe(
    engine::AssetFields<SuperScrollView_GridLayout_Settings_Template>& f) {
    f.field("Settings", &SuperScrollView_GridLayout_Settings_Template::Settings);
}

PLUMBIX_ASSET_CLASS(SuperScrollView_GridLayout_Settings_Template, engine::Asset)

// The viewer's field table lives here because its own Settings record is a grid layout's.
void VariableDefinition_Viewer::Section::describe(engine::AssetFields<Section>& f) {
    f.field("ShowAdder", &Section::ShowAdder);
    f.field("ShowCount", &Section::ShowCount);
    f.field("List", &Section::List);
}

void VariableDefinition_Viewer::describe(engine::AssetFields<VariableDefinition_Viewer>& f) {
    using V = VariableDefinition_Viewer;
    f.field("debug", &V::debug);
    f.field("settingsTemplate", &V::settingsTemplate);
    // The member is a pointer, so this reader makes the record itself. The viewer receives it only
    // after a successful read; on failure the viewer keeps the Settings it had and the half-read
    // record is freed.
    f.custom("Settings", [](V& v, const nlohmann::json& j, engine::AssetLoadContext& ctx, std::string& e) {
        auto s = std::make_unique<SuperScrollView_GridLayout_Settings>();
        if (!engine::detail::read_struct(*s, j, ctx, e))
            return false;
        v.Settings = std::move(s);
        return true;
    });
    f.field("MultiSelectMax", &V::MultiSelectMax);
    f.field("MultiSelectMaxReplaceLast", &V::MultiSelectMaxReplaceLast);
    f.field("MultiSelect", &V::MultiSelect);
    f.field("HighlightSelected", &V::HighlightSelected);
    f.field("sections", &V::sections);
    f.field("Theme", &V::Theme);
}

PLUMBIX_ASSET_CLASS(VariableDefinition_Viewer, engine::Asset)
