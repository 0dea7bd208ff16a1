/*
 * Makes slime records in bulk by copying the starter slimes and overwriting their looks with names
 * from the catalogues. Records does the work and changes nothing in the registry; Install checks
 * the lists and loads the result into the player's list. The choice is pure arithmetic on the
 * record's index, so the same registry and count give the same slimes each time.
 */
#include "game/demo_slimes.h"

#include "core/global_groups.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/save_value.h"
#include "data/data_slime.h"
#include "data/definition.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"

#include <memory>
#include <vector>

namespace {

// A null viewer gives an empty list, which Records takes as a sign to leave the starter's own
// value.
std::vector<std::string> names_of(const VariableDefinition_Viewer* viewer) {
    std::vector<std::string> out;
    if (viewer)
        for (const Definition* d : viewer->Definitions())
            if (d)
                out.push_back(d->Name);
    return out;
}

// The i-th pick of a catalogue, stepping by a stride prime to its size so neighbours differ.
const std::string& pick(const std::vector<std::string>& names, int i, int stride) {
    // names must not be empty, since its size is the divisor; the callers test that first. With 10
    // names and stride 7 the picks run 0, 7, 4, 1.
    return names[static_cast<std::size_t>((i * stride) % static_cast<int>(names.size()))];
}

} // namespace

SaveValue Demo_Slimes::Records(const Global_Properties& global, int count) {
    SaveValue::Array out;
    const Global_Lists* lists = global.Lists;
    if (!lists || !lists->DefaultSlimes || count <= 0)
        return SaveValue::array(std::move(out));
    // bases holds raw pointers to the records inside starters, so starters has to live until the
    // loop below has finished copying.
    const SaveValue starters = lists->DefaultSlimes->SaveData();
    std::vector<const Data_Slime*> bases;
    if (const SaveValue::Array* a = starters.as_array())
        for (const SaveValue& v : *a)
            if (const Data_Slime* d = v.as<Data_Slime>())
                bases.push_back(d);
    if (bases.empty())
        return SaveValue::array(std::move(out));
    const Global_Viewers* viewers = global.Viewers;
    const std::vector<std::string> colors = names_of(viewers ? viewers->Slime_Color_1 : nullptr);
    const std::vector<std::string> types = names_of(viewers ? viewers->Slime_Color_Type : nullptr);
    const std::vector<std::string> materials = names_of(viewers ? viewers->Slime_Type : nullptr);
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<Data_Slime>();
        // The starters repeat in turn: with 4 of them, record 4 copies the first again. The number
        // added to the name, here 5, tells the copies apart.
        r->CopyFrom(*bases[static_cast<std::size_t>(i) % bases.size()]);
        r->Name += " " + std::to_string(i + 1);
        if (!colors.empty()) {
            // The offsets and strides differ so that the three colours drift apart. With 10
            // colours, record 0 takes indexes 0, 5 and 8, and record 1 takes 7, 0 and 1.
            r->Color1 = pick(colors, i, 7);
            r->Color2 = pick(colors, i + 3, 5);
            r->Color3 = pick(colors, i + 6, 3);
        }
        // Dividing the index makes neighbours share a value: colour types change after every 2
        // records, materials after every 3.
        if (!types.empty())
            r->ColorType = pick(types, i / 2, 3);
        if (!materials.empty())
            r->Material = pick(materials, i / 3, 5);
        out.push_back(SaveValue::record(std::move(r)));
    }
    return SaveValue::array(std::move(out));
}

bool Demo_Slimes::Install(Global_Properties& global, int count, std::string& error) {
    VariableDefinition_List* slimes = global.Lists ? global.Lists->Slimes : nullptr;
    // A null Lists leaves slimes null, so the first test also protects the access in the second.
    if (!slimes || !global.Lists->DefaultSlimes) {
        error = "the registry has no Slimes or DefaultSlimes list";
        return false;
    }
    // A count of 0 or less loads an empty array.
    slimes->LoadData(Records(global, count));
    return true;
}
