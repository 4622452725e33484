#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/MemoryPreferencesStore.h"

namespace testsupport {

// Keeps every text written to the saved match, in order.
class RecordingPreferences final : public platform::MemoryPreferencesStore {
public:
    std::vector<std::string> saves;

    void SetString(std::string_view key, std::string_view value) override {
        if (key == "singlePlayer") {
            saves.emplace_back(value);
        }
        MemoryPreferencesStore::SetString(key, value);
    }
};

}  // namespace testsupport
