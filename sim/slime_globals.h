#pragma once
// The registry values the slime body reads and writes each frame: game flags, observable switches
// and the vertex offset amount. Filled by the slime component from the registry; a missing
// instance means the defaults below.
struct Slime_Globals {
    bool ShouldMorph = false;          // Global_Properties.ShouldMorph()
    bool ForceMorph = false;           // Global_Properties.ForceMorph
    bool GameHeroActive = false;       // game state Game_Hero is active
    bool IsAddingIngredients = false;  // making steps: IsAddingIngredients()
    bool AddClayBowlActive = false;    // making step Add_Clay_Bowl: IsActive()
    bool Bool_ShouldDeform_Hole = true;
    bool Bool_ShouldDeform_Stretch = true;
    float Float_Vertex_Offset_Amount = 1.0f;
};
