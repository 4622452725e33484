#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace Marrowgate::Controllers::FirebaseControllers {

// The identifiers of the last messages taken in, oldest first: a message reported again while
// its identifier is still here is not acted on a second time.
class MessageIdWindow {
public:
    static constexpr std::size_t kSize = 9;

    [[nodiscard]] bool Contains(std::string_view id) const;
    // Appends; the oldest leaves once more than kSize are held.
    void Add(std::string id);
    void Clear() { ids_.clear(); }
    [[nodiscard]] const std::deque<std::string>& Ids() const { return ids_; }

private:
    std::deque<std::string> ids_;
};

}  // namespace Marrowgate::Controllers::FirebaseControllers
