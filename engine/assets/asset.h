#pragma once
// Base of every authored asset. Assets are created by the asset database from the data files in
// assets/ and live for the run; run-time copies of templates are owned by the database too.
#include <string>

namespace engine {

class AssetClass;

class Asset {
public:
    virtual ~Asset() = default;

    // The asset's name in its data file (a run-time copy keeps its template's name until renamed).
    std::string name;

    const AssetClass* asset_class() const { return class_; }
    bool is_runtime_copy() const { return runtime_copy_; }

    // Called once every asset of the load has its fields and resolved references.
    virtual void on_loaded() {}

protected:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;

private:
    friend class AssetDatabase;
    const AssetClass* class_ = nullptr;
    bool runtime_copy_ = false;
};

} // namespace engine
