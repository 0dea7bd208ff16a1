#pragma once
// The record classes a save file may hold (the decoder's allow-list).
#include <string>
#include <vector>

namespace nrbf {

const std::vector<std::string>& save_record_classes();

} // namespace nrbf
