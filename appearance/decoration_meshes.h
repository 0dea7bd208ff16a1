#pragma once
// The decoration models, generated in code (no model files): smooth, rounded shapes with one
// sub-mesh per part, in a unit-ish box around the origin facing −z (the sheet's outside).
//   "Bead"        a sphere (0) with a small glossy cap (1)
//   "Bead_Pearl"  a flattened pearl (0) with a ring around it (1)
//   "Sprinkle"    a rounded rod (0) with its two end caps (1)
//   "JellyCube"   a rounded cube (0) around a smaller core (1)
//   "Star"        a puffy five-pointed star (0) with its rim (1)
//   "Heart"       a puffy heart (0) with its rim (1)
// Install gives every Slime_Decoration_Variation of the database the mesh its MeshName names.
#include <memory>
#include <string>

namespace engine {
class AssetDatabase;
class Mesh;
} // namespace engine

class Decoration_Meshes {
public:
    // A new mesh, or null for an unknown name.
    static std::shared_ptr<engine::Mesh> Create(const std::string& name);
    // Returns the number of variations whose MeshName is not a known model (each is reported).
    static int Install(const engine::AssetDatabase& assets);
};
