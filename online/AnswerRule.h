#pragma once

#include <string>
#include <string_view>

namespace Marrowgate::Controllers {

// How the game-server client reads an answer body: its first five characters (the whole body
// when shorter) in lower case are the prefix; a prefix of "error" stands for a not-done answer,
// read from the substitute {"isDone":false} instead of the body.
struct AnswerText {
    std::string prefix;
    bool substituted = false;
    // The body, or the substitute.
    std::string_view text;
};

inline constexpr std::string_view kNotDoneSubstitute = R"({"isDone":false})";

[[nodiscard]] AnswerText ApplyAnswerRule(std::string_view body);

}  // namespace Marrowgate::Controllers
