#include "data/slimemanager_loadandsave.h"

#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/global_game_events.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/scene_object_extension.h"
#include "core/variable_bool.h"
#include "core/variable_int.h"
#include "data/common_variables.h"
#include "data/loaderandsaver.h"
#include "data/loaderandsaver_events.h"
#include "data/variabledefinition_list.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "core/analytics.h"

LoaderAndSaver_Events* SlimeManager_LoadAndSave::events() const {
    return global && global->GameEvents
               ? dynamic_cast<LoaderAndSaver_Events*>(global->GameEvents->LoaderAndSaver_Events)
               : nullptr;
}

Common_Variables* SlimeManager_LoadAndSave::common() const {
    return global && global->Variables ? dynamic_cast<Common_Variables*>(global->Variables->Common_Variables)
                                       : nullptr;
}

void SlimeManager_LoadAndSave::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    LoaderAndSaver_Events* e = events();
    SceneObjectExtension::CheckIfMissing(*this, e, "LoaderAndSaver_Events");
    SceneObjectExtension::CheckIfMissing(*this, common(), "Common_Variables");
    if (!e)
        return;
    engine::SceneObject& self = scene_object();
    if (e->LoadingWillComplete)
        GameEvent_Listener::Create(self, e->LoadingWillComplete, [this] { LoadingWillComplete(); });
    if (e->LoadDefaults)
        GameEvent_Listener::Create(self, e->LoadDefaults, [this] { LoadDefaults(); });
    if (e->LoadingDidComplete)
        GameEvent_Listener::Create(self, e->LoadingDidComplete, [this] { AfterLoading(); });
}

void SlimeManager_LoadAndSave::LoadingWillComplete() {
    Common_Variables* c = common();
    if (!c || !c->Data || c->Data->GameLoadedOnce)
        return;
    // A file that held saved entries is not a first start, even when its common record is missing or
    // unreadable: installing the defaults would reset what was just loaded.
    const LoaderAndSaver* loader = scene().find_component<LoaderAndSaver>(true);
    if (loader && !loader->saveDictionary.empty()) {
        engine::Log::error("LOAD DEFAULTS SKIPPED: the save file has entries but no first-start flag");
        c->Data->GameLoadedOnce = true;
        return;
    }
    LoadDefaults();
}

void SlimeManager_LoadAndSave::LoadDefaults() {
    Analytics::Log(nullptr, "Load Defaults");
    if (LoaderAndSaver_Events* e = events(); e && e->ResetData)
        e->ResetData->Raise();
    // The advertising banner height (later, with the advertising variables) is reset with them.
    Global_Variables* v = global ? global->Variables : nullptr;
    if (v) {
        if (v->Bool_SoundIsOn)
            v->Bool_SoundIsOn->Value(true);
        if (v->Bool_ViewerSpinIsOn)
            v->Bool_ViewerSpinIsOn->Value(true);
        if (v->Bool_ViewerColumnsIs2)
            v->Bool_ViewerColumnsIs2->Value(false);
    }
    // The free-gift timer and the calendar reset with every saved object above.
    Global_Lists* lists = global ? global->Lists : nullptr;
    if (lists && lists->Slimes && lists->DefaultSlimes)
        lists->Slimes->LoadData(lists->DefaultSlimes->SaveData());
    // The starter gifts join with the gifts.
    AfterLoading();
    // Installed, whoever asked: a later start must not install them again over what the player made since.
    if (Common_Variables* c = common(); c && c->Data)
        c->Data->GameLoadedOnce = true;
}

void SlimeManager_LoadAndSave::AfterLoading() {
    Global_Variables* v = global ? global->Variables : nullptr;
    if (!v)
        return;
    if (v->Bool_SoundIsOn)
        v->Bool_SoundIsOn->Value(true);
    if (v->Int_MaxItems)
        v->Int_MaxItems->Value(SlimeStorage);
}
