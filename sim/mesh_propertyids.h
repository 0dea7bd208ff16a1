#pragma once
// The material property identifiers of slime and decoration materials, resolved once.
class Mesh_PropertyIds {
public:
    int Color;
    int Gloss;
    int Rainbow;
    int Metallic;
    int Intensity;
    int Transparency;
    int Texture;

    Mesh_PropertyIds();
};
