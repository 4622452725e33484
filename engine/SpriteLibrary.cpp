/*
 * Turns atlas index JSON into sprites that are looked up by name. LoadAtlasFolder passes each
 * readable index file to AddIndex, which checks the whole index through ReadSprite before it
 * touches the shared map. Errors travel as text, with an empty optional for success, and a bad
 * file does not stop the ones after it.
 */
#include "engine/SpriteLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Stops at the first problem, so `out` may be half filled when an error is returned; the caller
// then discards it.
std::optional<std::string> ReadSprite(const nlohmann::json& entry, std::string_view atlas,
                                      Sprite& out) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        return "a sprite without a name";
    }
    out.name = entry["name"].get<std::string>();
    out.atlas = std::string(atlas);
    for (const char* key : {"x", "y", "w", "h"}) {
        if (!entry.contains(key) || !entry[key].is_number_integer()) {
            return "sprite \"" + out.name + "\" lacks integer \"" + key + "\"";
        }
    }
    out.rect = {entry["x"].get<int>(), entry["y"].get<int>(), entry["w"].get<int>(),
                entry["h"].get<int>()};
    if (out.rect.x < 0 || out.rect.y < 0 || out.rect.width <= 0 || out.rect.height <= 0) {
        return "sprite \"" + out.name + "\" has an empty or negative rectangle";
    }
    // The defaults cover missing keys only. A string here makes value() throw, which AddIndex
    // catches.
    out.pivot = {entry.value("pivotX", 0.5f), entry.value("pivotY", 0.5f)};
    out.pixelsPerUnit = entry.value("pixelsPerUnit", 100.0f);
    // WorldSize divides by this value, so zero must not get through.
    if (!(out.pixelsPerUnit > 0.0f)) {
        return "sprite \"" + out.name + "\" has no positive pixelsPerUnit";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SpriteLibrary::AddIndex(std::string_view atlas,
                                                   std::string_view indexJson) {
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value.
    const auto index = nlohmann::json::parse(indexJson, nullptr, false);
    if (index.is_discarded() || !index.is_object()) {
        return "atlas " + std::string(atlas) + ": not a JSON object";
    }
    if (!index.contains("sprites") || !index["sprites"].is_array()) {
        return "atlas " + std::string(atlas) + ": no \"sprites\" list";
    }
    std::vector<std::unique_ptr<Sprite>> read;
    for (const auto& entry : index["sprites"]) {
        auto sprite = std::make_unique<Sprite>();
        try {
            if (auto error = ReadSprite(entry, atlas, *sprite)) {
                return "atlas " + std::string(atlas) + ": " + *error;
            }
        } catch (const nlohmann::json::exception& error) {
            return "atlas " + std::string(atlas) + ": " + error.what();
        }
        // byName_ holds only the sprites of earlier indexes here, so repeats within this index
        // need the scan of `read` below.
        if (byName_.contains(sprite->name)) {
            return "atlas " + std::string(atlas) + ": sprite \"" + sprite->name +
                   "\" already exists";
        }
        for (const auto& earlier : read) {
            if (earlier->name == sprite->name) {
                return "atlas " + std::string(atlas) + ": sprite \"" + sprite->name + "\" twice";
            }
        }
        read.push_back(std::move(sprite));
    }
    for (auto& sprite : read) {
        std::string name = sprite->name;
        byName_.emplace(std::move(name), std::move(sprite));
    }
    atlases_.emplace_back(atlas);
    return std::nullopt;
}

std::vector<std::string> SpriteLibrary::LoadAtlasFolder(const std::filesystem::path& assetDir) {
    std::vector<std::string> errors;
    const auto folder = assetDir / "atlases";
    std::error_code code;
    // With an error code the check returns false on failure instead of throwing.
    if (!std::filesystem::is_directory(folder, code)) {
        errors.push_back("no atlas folder at " + folder.string());
        return errors;
    }
    std::vector<std::filesystem::path> indexes;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        if (entry.path().extension() == ".json") {
            indexes.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting fixes which atlas keeps a shared sprite name: if
    // a.json and b.json both have it, b.json is rejected whole.
    std::sort(indexes.begin(), indexes.end());
    for (const auto& path : indexes) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // An empty file sets the fail bit on `text`, not on `file`, so it passes this test and
        // AddIndex rejects it as not a JSON object.
        if (!file) {
            errors.push_back("cannot read " + path.string());
            continue;
        }
        if (auto error = AddIndex(path.stem().string(), text.str())) {
            errors.push_back(*error);
        }
    }
    return errors;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second.get();
}

}  // namespace engine
