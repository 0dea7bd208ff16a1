/*
 * Describes a mixer's asset fields, works out what its slimes earn, and colours the painters found
 * under its scene object. Colouring happens in two stages: CreateSceneObject applies the mixer's
 * default colours, and WillAddToViewer later has the painters refresh themselves, but only in the
 * mixers viewer. Both stages search the object's children again, so no painter list is kept
 * between them.
 */
#include "making/definition_mixer.h"

#include "appearance/definition_material_color.h"
#include "core/game_event.h"
#include "core/game_state.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "core/remote_parameter.h"
#include "engine/assets/asset_fields.h"
#include "engine/scene/scene_object.h"
#include "making/mixer_painter.h"

#include <vector>

void Definition_Mixer::ParticlesParameters::describe(engine::AssetFields<ParticlesParameters>& f) {
    f.field("Position", &ParticlesParameters::Position);
    f.field("Rotation", &ParticlesParameters::Rotation);
    f.field("Radius", &ParticlesParameters::Radius);
    f.field("Angle", &ParticlesParameters::Angle);
}

// Ties each field name to its member. A new member must be added here as well, or the asset
// description will not know about it.
void Definition_Mixer::describe(engine::AssetFields<Definition_Mixer>& f) {
    using M = Definition_Mixer;
    f.field("global", &M::global);
    f.field("GameState", &M::GameState);
    f.field("Capacity", &M::Capacity);
    f.field("IsMixer", &M::IsMixer);
    f.field("IsClear", &M::IsClear);
    f.field("Shape", &M::Shape);
    f.field("Prepare", &M::Prepare);
    f.field("AddIngredients", &M::AddIngredients);
    f.field("DefaultColor_Bowl", &M::DefaultColor_Bowl);
    f.field("DefaultColor_Mixer", &M::DefaultColor_Mixer);
    f.field("Decorations", &M::Decorations);
    f.field("Particles", &M::Particles);
    f.field("Coins_Earned_Per_Slime", &M::Coins_Earned_Per_Slime);
}

std::int64_t Definition_Mixer::CoinsEarned() const {
    // A mixer without the remote parameter earns 0.
    const std::int64_t perSlime = Coins_Earned_Per_Slime ? Coins_Earned_Per_Slime->Value() : 0;
    // Capacity is widened first so the product is computed in 64 bits: a capacity of 3 at 50 coins
    // per slime gives 150.
    return static_cast<std::int64_t>(Capacity) * perSlime;
}

std::string Definition_Mixer::Description() const {
    std::string text = "出售 " + std::to_string(Capacity) + " " + "个粘液";
    if (Capacity != 1)
        text += "s";
    return text + " (赚 " + std::to_string(CoinsEarned()) + " 金币)";
}

namespace {
std::vector<Mixer_Painter*> PaintersIn(engine::SceneObject& object) {
    std::vector<Mixer_Painter*> painters;
    object.get_components_in_children<Mixer_Painter>(painters, true);
    return painters;
}
} // namespace

engine::SceneObject& Definition_Mixer::CreateSceneObject(engine::SceneObject& parent) {
    engine::SceneObject& object = Definition::CreateSceneObject(parent);
    // The choice depends on the name of the painter's own scene object, by a case-sensitive
    // substring match: "Bowl_Inner" takes the bowl colour, "bowl" takes the mixer colour. Renaming
    // such an object can therefore change its colour.
    for (Mixer_Painter* painter : PaintersIn(object))
        ChangeColor(*painter, painter->scene_object().name().find("Bowl") != std::string::npos
                                  ? DefaultColor_Bowl
                                  : DefaultColor_Mixer);
    return object;
}

void Definition_Mixer::WillAddToViewer(VariableDefinition_Viewer* viewer, SuperScrollView_Item* item,
                                       engine::SceneObject* object) {
    // The base class is told first and for every viewer; the checks below limit only the
    // repainting.
    Definition::WillAddToViewer(viewer, item, object);
    const Global_Viewers* viewers = global ? global->Viewers : nullptr;
    // The viewer is matched by identity. In any other viewer, or when global or its viewers are
    // not set, this override leaves the painters as they are.
    if (!object || !viewer || !viewers || viewer != viewers->Mixers)
        return;
    for (Mixer_Painter* painter : PaintersIn(*object))
        painter->UpdateMaterial();
}

void Definition_Mixer::ChangeColor(Mixer_Painter& colorChanger,
                                   const Definition_Material_Color* color) const {
    // An unset default colour on the asset ends up here as null, so CreateSceneObject can pass its
    // fields on unchecked.
    colorChanger.ChangeColorAndIgnoreViewer(color ? color
                                                  : Definition_Material_Color::GenericDefault(global));
}

PLUMBIX_ASSET_CLASS(Definition_Mixer, Definition)
