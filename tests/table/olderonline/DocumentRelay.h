#pragma once

#include <deque>
#include <string>
#include <utility>

#include "platform/Json.h"
#include "table/olderonline/MatchDocumentReader.h"
#include "tests/table/olderonline/OlderOnlineTableFixture.h"

namespace olderonlinetest {

// The older online service between two phones: what one phone stores is what its own questions
// are answered with, and each opponent's view it hands on that names the other phone in "turn"
// is the other phone's next answer. Questions are answered a frame after they were asked.
using platform::Json;

class Relay {
public:
    struct End {
        Phone* phone;
        Json stored;
        std::deque<Json> answers;
        std::size_t seen = 0;
        bool asked = false;
        Json result = nullptr;
    };

    Relay(Phone& a, Phone& b, Json openedByA, Json openedByB)
        : a_{&a, std::move(openedByA), {}, 0, false, nullptr}, b_{&b,    std::move(openedByB),
                                                                  {},    0,
                                                                  false, nullptr} {}

    void Pump(bool fromA) {
        End& from = fromA ? a_ : b_;
        End& to = fromA ? b_ : a_;
        const auto& calls = from.phone->client->calls;
        for (; from.seen < calls.size(); ++from.seen) {
            const auto& call = calls[from.seen];
            if (call.name != "makeMove" && call.name != "finishGame") {
                continue;
            }
            from.stored = call.first;
            if (call.name == "finishGame") {
                from.result = call.first;
            }
            if (call.second.is_object() && call.second.value("turn", "") == to.phone->self) {
                ++handedOn;
                const auto read = ReadMatchDocument(call.second);
                if (!read.document) {
                    ++refused;
                    lastRefusal = read.error;
                }
                to.answers.push_back(call.second);
            }
        }
        if (!from.phone->client->asking.Get()) {
            from.asked = false;
        } else if (!from.asked) {
            from.asked = true;
        } else {
            from.asked = false;
            Json answer = from.stored;
            if (!from.answers.empty()) {
                answer = std::move(from.answers.front());
                from.answers.pop_front();
            }
            from.phone->Answer(answer);
        }
    }

    [[nodiscard]] const End& A() const { return a_; }
    // Answers held for `phone` that it has not been given yet.
    [[nodiscard]] std::size_t Held(const Phone& phone) const {
        return (phone.self == a_.phone->self ? a_ : b_).answers.size();
    }
    [[nodiscard]] const End& B() const { return b_; }

    int handedOn = 0;
    int refused = 0;
    std::string lastRefusal;

private:
    End a_, b_;
};

}  // namespace olderonlinetest
