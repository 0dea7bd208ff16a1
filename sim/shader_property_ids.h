#pragma once
// A process-wide cache of material property identifiers: each name gets one small integer.
#include <string_view>

class ShaderPropertyIds {
public:
    static int PropertyId(std::string_view name);
};
