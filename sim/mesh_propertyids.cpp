/*
 * Resolves the shader names of the material properties to integers at construction, so later
 * accesses need no string lookup; note that Intensity maps to "_ColorIntensity".
 */
#include "sim/mesh_propertyids.h"

#include "sim/shader_property_ids.h"

Mesh_PropertyIds::Mesh_PropertyIds()
    : Color(ShaderPropertyIds::PropertyId("_Color")),
      Gloss(ShaderPropertyIds::PropertyId("_Gloss")),
      Rainbow(ShaderPropertyIds::PropertyId("_Rainbow")),
      Metallic(ShaderPropertyIds::PropertyId("_Metallic")),
      Intensity(ShaderPropertyIds::PropertyId("_ColorIntensity")),
      Transparency(ShaderPropertyIds::PropertyId("_Transparency")),
      Texture(ShaderPropertyIds::PropertyId("_Texture")) {}
