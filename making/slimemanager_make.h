#pragma once
// The making director: starts the step sequences, answers which step may be entered from the current
// recipe, writes the player's picks into the recipe when a picking step is left and prepares the
// screens of some steps when they are entered.
#include "engine/scene/component.h"
#include "making/sequence_manager.h"

#include <memory>
#include <string_view>

class Definition;
class Definition_Decoration;
class Definition_Slime;
class Global_Properties;
class Global_Slime_Sequence_Steps;
class Making_Outside;
class Global_Viewers;
class Sequence_Step;
class Sequence_Step_List;

class SlimeManager_Make : public engine::Component {
public:
    Global_Properties* global = nullptr;
    Global_Slime_Sequence_Steps* steps = nullptr; // global->Steps
    Global_Viewers* viewers = nullptr;            // global->Viewers
    Making_Outside* outside = nullptr;            // not owned; may be absent
    Sequence_Manager sequenceManager;
    bool debug = false;

    explicit SlimeManager_Make(Global_Properties* theGlobal, Making_Outside* theOutside = nullptr);

    // ---- Handlers
    void Start_Gift_New();
    void Start_Gift_Existing();
    void Start_Gift_Selected();
    void Start_Slime_Create();
    void Start_Slime_Record();
    void Start_Slime_Sell();
    void Back();
    void Next();
    // An order picked in the orders viewer starts the sell sequence with its recipe.
    void OrderSelected(Definition* order);

    // ---- Sequence callbacks
    bool CanEnterStep(Sequence_Step* step);
    void EnterStep(Sequence_Step* step);
    void WillExitStep(Sequence_Step* step);

    void StartSequence(Sequence_Step_List* sequence);
    // The current slime becomes a fresh copy of the template recipe, owned by the director.
    void CreateNewSlime();
    void Select_Slime_If_Needed();
    int MixerCapacity() const;
    bool Decoration_TypeIsNone() const;
    void SelectDecoration(const Definition_Decoration* decoration);

    Definition_Slime* CurrentSlime() const;
    // The slime made by the last CreateNewSlime, while the director lives.
    Definition_Slime* MadeSlime() const { return made_.get(); }

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    bool CanEnterPickOrAddColorStep(Sequence_Step* step) const;
    bool CanEnterSlimeTypeStep(Sequence_Step* step, bool& decided) const;
    bool CanEnterDecorationStep(Sequence_Step* step, bool& decided) const;
    void Start_Gift_Generic(Sequence_Step_List* sequence);
    void SelectGiftWrapAndRibbonColorsFromSlime();
    void Log(std::string_view message, const Sequence_Step* step) const;
    void SetCurrentSlime(Definition_Slime* slime);

    std::unique_ptr<Definition_Slime> made_;
};
