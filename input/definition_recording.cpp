/*
 * Supplies the base recording's missing screenshot and a reset that works through the virtual
 * frame accessors.
 */
#include "input/definition_recording.h"

#include "engine/assets/asset_fields.h"
#include "engine/render/texture.h"

std::unique_ptr<engine::Texture2D> Definition_Recording::Screenshot() const { return nullptr; }

void Definition_Recording::ResetRecording() {
    // An existing list is emptied in place, so pointers to the list itself stay valid.
    if (std::vector<std::string>* frames = Frames())
        frames->clear();
    else
        Frames(std::vector<std::string>{});
}

PLUMBIX_ASSET_CLASS(Definition_Recording, Definition)
