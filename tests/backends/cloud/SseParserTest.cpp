/*
 * Feeds event streams to the parser in pieces of several sizes and compares the events that come
 * out. A helper writes each event as "name|data", so the table of streams can list its wanted
 * results as plain strings. A second test covers a line that never ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/cloud/SseParser.h"

namespace backends::cloud {
namespace {

std::vector<std::string> FeedInPieces(const std::string& stream, std::size_t piece) {
    SseParser parser;
    std::vector<std::string> out;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        for (const SseEvent& e : parser.Feed(std::string_view(stream).substr(at, piece))) {
            out.push_back(e.event + "|" + e.data);
        }
    }
    return out;
}

TEST(SseParser, SplitsEventsWhereverTheBytesBreak) {
    struct Case {
        const char* name;
        std::string stream;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"two events",
         "event: child_added\ndata: {\"key\":\"1\"}\n\nevent: child_removed\ndata: {}\n\n",
         {"child_added|{\"key\":\"1\"}", "child_removed|{}"}},
        {"keep-alive comments", ": ping\n\nevent: cancel\ndata: {}\n\n: ping\n\n", {"cancel|{}"}},
        {"carriage returns", "event: a\r\ndata: x\r\n\r\n", {"a|x"}},
        {"several data lines", "data: one\ndata: two\n\n", {"message|one\ntwo"}},
        {"unfinished event", "event: a\ndata: x\n", {}},
        {"no space after the colon", "event:a\ndata:x\nid: 7\n\n", {"a|x"}},
    };
    for (const Case& c : cases) {
        // With one-byte pieces even \r and \n arrive in separate calls, while the whole stream at
        // once has to give all its events from a single Feed.
        for (std::size_t piece : {std::size_t{1}, std::size_t{3}, c.stream.size()}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(FeedInPieces(c.stream, piece), c.events);
        }
    }
}

TEST(SseParser, AnEndlessLineBreaksTheStream) {
    SseParser parser;
    const std::string chunk(64 * 1024, 'x');
    // The <= makes the total exceed kMaxLineBytes: with a limit of four chunks, five are fed.
    for (std::size_t sent = 0; sent <= SseParser::kMaxLineBytes; sent += chunk.size()) {
        parser.Feed(chunk);
    }
    EXPECT_TRUE(parser.Broken());
    // The newlines would end the long line and "data: late" is a complete event, yet a broken
    // parser stays silent.
    EXPECT_TRUE(parser.Feed("\n\ndata: late\n\n").empty());
}

}  // namespace
}  // namespace backends::cloud
