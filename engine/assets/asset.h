#pragma once
// Base of every authored asset. Assets are created by the asset database from the data files in
// assets/ and live for the run; run-time copies of templates are owned by the database too.
#include <cstdint>
#include <string>

namespace engine {

class AssetClass;

class Asset {
public:
    virtual ~Asset();

    // The asset's name in its data file (a run-time copy keeps its template's name until renamed).
    std::string name;

    const AssetClass* asset_class() const { return class_; }
    bool is_runtime_copy() const { return runtime_copy_; }
    // Unique for the run and never reused, even by a later asset at the same address (copies
    // included); never 0.
    std::uint64_t serial() const { return serial_; }

    // The serial of the asset living at address now; 0 when none does. Reads no memory at address.
    static std::uint64_t live_serial(const Asset* address);

    // Called once every asset of the load has its fields and resolved references.
    virtual void on_loaded() {}

protected:
    Asset();
    Asset(const Asset& other);
    // Copies the contents; the serial stays the target's own.
    Asset& operator=(const Asset& other);

private:
    friend class AssetDatabase;
    const AssetClass* class_ = nullptr;
    bool runtime_copy_ = false;
    std::uint64_t serial_ = 0;
};

} // namespace engine
