#pragma once
// Base of the assets that wire the program together (events, states, modal events, button actions):
// a display name, a debug switch, an analytics switch and Fire(), what a button bound to it does.
#include "engine/assets/asset_class.h"

#include <string>
#include <string_view>

class GenericAction : public engine::Asset {
public:
    std::string Name;      // display name
    bool debug = false;    // write debug lines
    bool logEvent = false; // Fire() logs an analytics event named after the asset

    static void describe(engine::AssetFields<GenericAction>& f);

    void on_loaded() override;
    // The analytics event name: the asset name unless a kind says otherwise.
    virtual std::string Analytics_Event_Name() const { return name; }
    virtual void Fire();

    // With debug: a log line naming this asset, the message followed by the definition's Name if given.
    void DebugLog(std::string_view message, const GenericAction* definition = nullptr) const;
    bool DebugEnabled() const { return debug; }
    void LogIfValidEventName() const;

    GenericAction() = default;
    GenericAction(const GenericAction&) = default;
    GenericAction& operator=(const GenericAction&) = default;
};
