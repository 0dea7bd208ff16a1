/*
 * Keeps the registered asset classes and turns JSON texts into owned assets. Loading narrows from
 * folder to files to texts; parse creates each asset through its AssetClass, reads its fields and
 * hands it to adopt, while references to other assets are queued as Pending entries. finish runs
 * once after all texts are parsed, so a reference may name an asset from a later file. Problems
 * found on the way are logged and counted, and the count travels up as the result.
 */
#include "engine/assets/asset_database.h"

#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

// ---- registry ----------------------------------------------------------------------------

AssetRegistry& AssetRegistry::instance() {
    // Built on first use, because registrations run during static initialization, whose order
    // across files is not fixed.
    static AssetRegistry r;
    return r;
}

void AssetRegistry::add(std::unique_ptr<AssetClass> cls) { classes_.push_back(std::move(cls)); }

const AssetClass* AssetRegistry::find(const std::string& name) const {
    for (const auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

const AssetClass* AssetRegistry::find(const std::type_info& type) const {
    for (const auto& c : classes_)
        if (c->type && *c->type == type) return c.get();
    return nullptr;
}

// Null both for a direct descendant of Asset and for a base that is not registered; either way the
// walks in find_field and is_a end there.
const AssetClass* AssetClass::base() const {
    return base_name.empty() ? nullptr : AssetRegistry::instance().find(base_name);
}

// Searches from the class itself upward, so a field declared in a derived class hides one of the
// same name in its base.
const FieldDesc* AssetClass::find_field(const std::string& field) const {
    for (const AssetClass* c = this; c; c = c->base())
        for (const auto& f : c->fields)
            if (f.name == field) return &f;
    return nullptr;
}

bool AssetClass::is_a(const AssetClass* other) const {
    for (const AssetClass* c = this; c; c = c->base())
        if (c == other) return true;
    return false;
}

// ---- database ----------------------------------------------------------------------------

namespace {
AssetDatabase* g_current = nullptr;

std::string missing_line(const std::string& what, const std::string& where) {
    return "MISSING SOMETHING <color=magenta>" + what + "</color> " + where;
}
} // namespace

// A reference whose target name is looked up later. owner and field serve only the error messages;
// assign writes into a slot inside the owning asset, so that asset must still exist when finish
// runs.
struct AssetDatabase::Pending {
    std::string owner;
    std::string field;
    std::string target;
    std::function<bool(Asset*)> assign;
};

namespace {
class Context final : public AssetLoadContext {
public:
    Context(std::vector<AssetDatabase::Pending>& out, std::string owner) : out_(out), owner_(std::move(owner)) {}
    void defer(const std::string& name, const std::string& field, std::function<bool(Asset*)> assign) override;

private:
    std::vector<AssetDatabase::Pending>& out_;
    std::string owner_;
};
} // namespace

void Context::defer(const std::string& name, const std::string& field, std::function<bool(Asset*)> assign) {
    out_.push_back({owner_, field, name, std::move(assign)});
}

AssetDatabase::AssetDatabase() { g_current = this; }
AssetDatabase::~AssetDatabase() {
    // Destroying an older database leaves the newer one current. Destroying the current one leaves
    // none until make_current is called or another is constructed.
    if (g_current == this) g_current = nullptr;
}

AssetDatabase* AssetDatabase::current() { return g_current; }
void AssetDatabase::make_current() { g_current = this; }

std::filesystem::path AssetDatabase::default_assets_folder() {
#if defined(__EMSCRIPTEN__)
    return "/assets"; // packaged into the page's file system
#elif defined(PLUMBIX_SOURCE_DIR)
    return std::filesystem::path(PLUMBIX_SOURCE_DIR) / "assets";
#else
    return "assets";
#endif
}

Asset* AssetDatabase::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

void AssetDatabase::adopt(std::unique_ptr<Asset> a, std::string name, bool copy) {
    a->name = std::move(name);
    a->runtime_copy_ = copy;
    if (!a->class_) {
        // typeid on a reference to a polymorphic object gives its dynamic type, so an asset from
        // add<T>() gets the class registered for T. parse and copy_of have set class_ already. For
        // an unregistered type it stays null, and copy_of then refuses the asset.
        const Asset& asset = *a;
        a->class_ = AssetRegistry::instance().find(typeid(asset));
    }
    // Copies stay out of by_name_ and assets_, so find, all and size do not see them and a copy
    // can share its template's name.
    if (copy) {
        copies_.push_back(std::move(a));
        return;
    }
    // Must come before the move below, which empties a. emplace leaves an existing entry alone, so
    // find keeps returning the first asset of a name.
    by_name_.emplace(a->name, a.get());
    assets_.push_back(std::move(a));
}

Asset* AssetDatabase::copy_of(const Asset& source) {
    const AssetClass* cls = source.asset_class();
    if (!cls || !cls->copy) {
        Log::error("UNKNOWN DATA TYPE cannot copy " + source.name);
        return nullptr;
    }
    std::unique_ptr<Asset> c = cls->copy(source);
    c->class_ = cls;
    Asset* raw = c.get();
    adopt(std::move(c), source.name, true);
    return raw;
}

void AssetDatabase::destroy_copy(Asset* copy) {
    auto it = std::find_if(copies_.begin(), copies_.end(), [copy](const auto& p) { return p.get() == copy; });
    if (it != copies_.end()) copies_.erase(it);
}

int AssetDatabase::load_folder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::error(missing_line("assets folder", folder.string()));
        return 1;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting makes the load order repeatable, and with it
    // which of two assets with the same name is kept.
    std::sort(files.begin(), files.end());
    return load_files(files);
}

int AssetDatabase::load_files(const std::vector<std::filesystem::path>& files) {
    std::vector<std::pair<std::string, std::string>> texts;
    int errors = 0;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            Log::error(missing_line("asset file", f.string()));
            ++errors;
            continue;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        texts.emplace_back(f.string(), ss.str());
    }
    return errors + load_texts(texts);
}

int AssetDatabase::load_texts(const std::vector<std::pair<std::string, std::string>>& named_texts) {
    std::vector<Asset*> created;
    std::vector<Pending> pending;
    int errors = 0;
    for (const auto& [source, text] : named_texts) errors += parse(source, text, created, pending);
    return errors + finish(created, pending);
}

int AssetDatabase::parse(const std::string& source, const std::string& text, std::vector<Asset*>& created,
                         std::vector<Pending>& pending) {
    // No callback, no exceptions, comments allowed: malformed JSON comes back as a discarded value
    // instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    if (doc.is_discarded()) {
        Log::error("UNKNOWN DATA TYPE " + source + " is not valid JSON");
        return 1;
    }
    const nlohmann::json* list = &doc;
    if (doc.is_object()) {
        auto it = doc.find("assets");
        if (it == doc.end()) {
            Log::error("UNKNOWN DATA TYPE " + source + " has no \"assets\" array");
            return 1;
        }
        list = &*it;
    }
    if (!list->is_array()) {
        Log::error("UNKNOWN DATA TYPE " + source + " has no \"assets\" array");
        return 1;
    }
    int errors = 0;
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string() || !entry.contains("name") ||
            !entry["name"].is_string()) {
            Log::error("UNKNOWN DATA TYPE " + source + ": an asset needs a \"class\" and a \"name\"");
            ++errors;
            continue;
        }
        std::string cls_name = entry["class"].get<std::string>();
        std::string name = entry["name"].get<std::string>();
        const AssetClass* cls = AssetRegistry::instance().find(cls_name);
        if (!cls || !cls->create) {
            Log::error("UNKNOWN DATA TYPE " + cls_name + " (" + name + " in " + source + ")");
            ++errors;
            continue;
        }
        // adopt registers each asset at once, so this catches repeats within a file, across files
        // and from earlier loads; the first definition stays.
        if (by_name_.count(name)) {
            Log::error("NAMING ERROR - " + name + " is defined twice (" + source + ")");
            ++errors;
            continue;
        }
        // The object keeps its heap address when adopt takes the pointer over, so slots captured
        // by queued references stay valid.
        std::unique_ptr<Asset> a = cls->create();
        a->class_ = cls;
        Context ctx(pending, name);
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "class" || it.key() == "name" || it.key().starts_with("//")) continue;
            const FieldDesc* fd = cls->find_field(it.key());
            if (!fd) {
                Log::error("UNKNOWN DATA TYPE field " + it.key() + " of " + cls_name + " " + name);
                ++errors;
                continue;
            }
            std::string err;
            ctx.set_current_field(it.key());
            if (!fd->read(a.get(), it.value(), ctx, err)) {
                Log::error("UNKNOWN DATA TYPE field " + it.key() + " of " + name + ": " + err);
                ++errors;
            }
        }
        Asset* raw = a.get();
        adopt(std::move(a), name, false);
        created.push_back(raw);
    }
    return errors;
}

// Assigns all references before the first on_loaded, so on_loaded can follow them to any asset of
// the load, though a target later in the list has not had its own call yet. The hooks come last
// and run again on each later load.
int AssetDatabase::finish(std::vector<Asset*>& created, std::vector<Pending>& pending) {
    int errors = 0;
    for (auto& p : pending) {
        Asset* target = find(p.target);
        if (!target) {
            Log::error(missing_line(p.field + " = " + p.target, p.owner));
            ++errors;
            continue;
        }
        // For a slot queued by reference(), false means the target has the wrong type; the slot
        // then stays null, as it does for a missing target.
        if (!p.assign(target)) {
            Log::error("UNKNOWN DATA TYPE " + p.target + " cannot be used as " + p.field + " of " + p.owner);
            ++errors;
        }
    }
    for (Asset* a : created) a->on_loaded();
    for (auto& h : hooks_) h(*this);
    return errors;
}

} // namespace engine
