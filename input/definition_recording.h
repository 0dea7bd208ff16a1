#pragma once
// Base of every recording of input frames (the saved video derives from it). The base holds no
// frames, no screenshot and is never saved; kinds that store them override the accessors.
#include "data/definition.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

class Definition_Recording : public Definition {
public:
    static void describe(engine::AssetFields<Definition_Recording>&) {}

    // The recorded frames, one text per frame; none in the base.
    virtual std::vector<std::string>* Frames() { return nullptr; }
    virtual void Frames(std::vector<std::string> frames) { (void)frames; }
    // A new texture of the thumbnail on every read; none in the base.
    virtual std::unique_ptr<engine::Texture2D> Screenshot() const;
    virtual void Screenshot(const engine::Texture2D* texture) { (void)texture; }
    virtual bool Saved() const { return false; }
    virtual void Saved(bool saved) { (void)saved; }

    // Empties the frames, or gives the recording an empty list when it has none.
    void ResetRecording();
};
