#pragma once
// What the header of an asset class needs: the asset base and the name of its field table. Each
// asset class declares its fields once, in a field table defined in its .cpp, which includes
// engine/assets/asset_fields.h (the class registry and the JSON reading side):
//
//   class Lamp : public engine::Asset {
//   public:
//       float Brightness = 1;
//       Lamp* Next = nullptr;
//       static void describe(engine::AssetFields<Lamp>& f);
//   };
//
//   // lamp.cpp
//   void Lamp::describe(engine::AssetFields<Lamp>& f) {
//       f.field("Brightness", &Lamp::Brightness);
//       f.field("Next", &Lamp::Next);
//   }
//   PLUMBIX_ASSET_CLASS(Lamp, engine::Asset)
//
// Supported field types: bool, integers, float, double, std::string, glm::vec2/3/4, Color,
// enumerations (as their number, or by name with enumeration()), pointers to assets and asset
// handles (by asset name, resolved after every file is read), std::vector of those, and any struct
// that has a static describe(AssetFields<Struct>&) of its own.
#include "engine/assets/asset.h"
#include "engine/core/color.h"

namespace engine {

template <typename S>
class AssetFields;

} // namespace engine
