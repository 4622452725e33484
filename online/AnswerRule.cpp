/*
 * Classifies a server answer by its lower-cased prefix and selects the text to parse.
 */
#include "online/AnswerRule.h"

#include <algorithm>

namespace Marrowgate::Controllers {

AnswerText ApplyAnswerRule(std::string_view body) {
    AnswerText answer;
    answer.prefix = std::string(body.substr(0, std::min<std::size_t>(body.size(), 5)));
    for (char& c : answer.prefix) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    answer.substituted = answer.prefix == "error";
    // The text is a view into the caller's body or the constant, so the body must outlive the
    // result.
    answer.text = answer.substituted ? kNotDoneSubstitute : body;
    return answer;
}

}  // namespace Marrowgate::Controllers
