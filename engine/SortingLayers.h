#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The ordered sorting layers of the app (scene data): "Default" first, later layers drawn on
// top. Lives in the runtime's registry (runtime.Get<SortingLayers>()).
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    SortingLayers() : names_{std::string(kDefault)} {}

    // Replaces the list; "Default" is put first when missing.
    void Set(std::vector<std::string> names);
    // Position in the list; unknown names sort as "Default".
    [[nodiscard]] int IndexOf(std::string_view name) const;
    [[nodiscard]] const std::vector<std::string>& Names() const { return names_; }
    // Goes up with every Set, so a drawing order remembered under one version holds while it
    // stays.
    [[nodiscard]] std::uint64_t Version() const { return version_; }

private:
    std::vector<std::string> names_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
