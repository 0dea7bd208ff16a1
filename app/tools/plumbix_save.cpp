// plumbix-save: inspects and writes save files.
//   plumbix-save dump FILE        prints the save file as JSON (see data/nrbf/json_form.h)
//   plumbix-save build JSON OUT   writes a save file from such JSON
// build of an unedited dump gives back the file byte for byte, strings that are not UTF-8 and NaN payloads
// included.
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/nrbf/json_form.h"
#include "data/nrbf/save_classes.h"
#include "engine/io/storage.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: plumbix-save dump FILE\n"
                               "       plumbix-save build JSON OUT\n";

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

int fail(const std::string& path, const std::string& message) {
    std::cerr << "plumbix-save: " << path << ": " << message << "\n";
    return 1;
}

int dump(const std::string& path) {
    const auto bytes = read_file(path);
    if (!bytes)
        return fail(path, "cannot read the file");
    nrbf::DecodeOptions options;
    options.record_classes = nrbf::save_record_classes();
    options.keep_invalid_utf8 = true;
    try {
        const nrbf::Value root = nrbf::decode(*bytes, options);
        std::cout << nrbf::to_json_text(root) << "\n";
    } catch (const nrbf::DecodeError& e) {
        return fail(path, e.what());
    }
    return std::cout ? 0 : 1;
}

int build(const std::string& json_path, const std::string& out_path) {
    const auto text = read_file(json_path);
    if (!text)
        return fail(json_path, "cannot read the file");
    std::vector<std::uint8_t> bytes;
    try {
        const auto json = nrbf::parse_json_text(std::string_view(
            reinterpret_cast<const char*>(text->data()), text->size()));
        bytes = nrbf::encode(nrbf::from_json(json));
    } catch (const nrbf::Json::exception& e) {
        return fail(json_path, e.what());
    } catch (const nrbf::JsonFormError& e) {
        return fail(json_path, e.what());
    } catch (const nrbf::EncodeError& e) {
        return fail(json_path, e.what());
    }
    // OUT may be a live save file: replaced whole, never truncated first.
    std::string error;
    if (!engine::Storage::write_atomic(out_path, bytes, &error))
        return fail(out_path, error);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "dump")
        return dump(args[1]);
    if (args.size() == 3 && args[0] == "build")
        return build(args[1], args[2]);
    std::cerr << kUsage;
    return 2;
}
