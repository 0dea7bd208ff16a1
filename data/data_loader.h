#pragma once
// Maps a saved record back to the template definition it is a copy of. One shared instance in
// the scene, reached through Instance(); the game uses Slime_Data_Loader.
#include "core/save_value.h"
#include "core/singleton.h"

class Definition;
class Global_Properties;

class Data_Loader : public Singleton<Data_Loader> {
public:
    static const char* SingletonTypeName() { return "Data_Loader"; }

    // The template for data; nullptr with "UNKNOWN DATA TYPE" when there is none.
    virtual Definition* DefaultDefinitionForData(const SaveValue& data);

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// Data_Gift → Defaults.Gift, Data_Slime → Defaults.Slime, Data_Video → Defaults.Video (first match).
class Slime_Data_Loader : public Data_Loader {
public:
    Global_Properties* global = nullptr;

    explicit Slime_Data_Loader(Global_Properties* theGlobal) : global(theGlobal) {}
    Definition* DefaultDefinitionForData(const SaveValue& data) override;

protected:
    void on_create() override;
};
