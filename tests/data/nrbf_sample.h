#pragma once
// Graphs shared by the save-format tests: the interop sample (the same graph SaveInterop.cs builds) and
// its canonical text dump, in the format SaveInterop prints.
#include "data/nrbf/value.h"

#include <string>
#include <vector>

namespace nrbf_test {

// The record classes of the sample.
const std::vector<std::string>& sample_classes();

// The graph of SaveInterop's Sample(), built here independently.
nrbf::Value interop_sample();

// One value per line, nested values indented by two spaces; floats as their bits.
std::string canonical_dump(const nrbf::Value& value);

// Data_Slime / Data_Decoration records as the game writes them.
nrbf::Value decoration(const std::string& type, const std::string& material,
                       const std::vector<std::string>& colors, int seed, float percent,
                       bool has_percent = true);
nrbf::Value slime(const std::string& name, const std::string& material, const std::string& color_type,
                  const std::string& c1, const std::string& c2, const std::string& c3,
                  std::vector<nrbf::Value> decorations);

} // namespace nrbf_test
