#pragma once
// Loads authored assets from readable data files and owns them for the run.
//
// A data file is JSON: an array of assets (or an object with an "assets" array). Each asset is
//   { "class": "GameEvent", "name": "Event_Slime_Reset", <field>: <value>, ... }
// References are asset names, resolved once every file is read. A missing or unknown reference,
// an unknown class or field, or a field of the wrong type is reported and loading goes on.
#include "engine/assets/asset.h"
#include "engine/assets/asset_class.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetDatabase {
public:
    AssetDatabase();
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The database game code reaches; the newest one by default.
    static AssetDatabase* current();
    void make_current();

    // Reads every *.json under folder (sorted by path), then resolves references and calls
    // on_loaded and the loaded hooks. Returns the number of errors reported.
    int load_folder(const std::filesystem::path& folder);
    // Same for a list of files or for in-memory texts (name used in messages).
    int load_files(const std::vector<std::filesystem::path>& files);
    int load_texts(const std::vector<std::pair<std::string, std::string>>& named_texts);

    // The folder of the authored assets that ship with the game.
    static std::filesystem::path default_assets_folder();

    Asset* find(const std::string& name) const;
    template <typename T>
    T* get(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }
    template <typename T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (const auto& a : assets_)
            if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
        return out;
    }
    std::size_t size() const { return assets_.size(); }

    // Registers an asset made in code (builders, tests); the database owns it.
    template <typename T>
    T& add(std::string name) {
        auto a = std::make_unique<T>();
        T& ref = *a;
        adopt(std::move(a), std::move(name), false);
        return ref;
    }

    // A run-time copy of a template, owned by the database until destroy_copy.
    template <typename T>
    T* instantiate(const T& source) {
        return dynamic_cast<T*>(copy_of(source));
    }
    Asset* copy_of(const Asset& source);
    void destroy_copy(Asset* copy);
    std::size_t copy_count() const { return copies_.size(); }

    using LoadedHook = std::function<void(AssetDatabase&)>;
    void add_loaded_hook(LoadedHook hook) { hooks_.push_back(std::move(hook)); }

    struct Pending; // a reference waiting for every file to be read

private:
    void adopt(std::unique_ptr<Asset> a, std::string name, bool copy);
    int parse(const std::string& source_name, const std::string& text, std::vector<Asset*>& created,
              std::vector<Pending>& pending);
    int finish(std::vector<Asset*>& created, std::vector<Pending>& pending);

    std::vector<std::unique_ptr<Asset>> assets_;
    std::map<std::string, Asset*> by_name_;
    std::vector<std::unique_ptr<Asset>> copies_;
    std::vector<LoadedHook> hooks_;
};

} // namespace engine
