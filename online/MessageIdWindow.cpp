/*
 * Remembers recent message ids in a short queue that is searched from front to back. Add does not
 * look for duplicates.
 */
#include "online/MessageIdWindow.h"

#include <algorithm>

namespace Marrowgate::Controllers::FirebaseControllers {

bool MessageIdWindow::Contains(std::string_view id) const {
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

void MessageIdWindow::Add(std::string id) {
    ids_.push_back(std::move(id));
    if (ids_.size() > kSize) {
        ids_.pop_front();
    }
}

}  // namespace Marrowgate::Controllers::FirebaseControllers
