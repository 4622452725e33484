#include <spdlog/sinks/null_sink.h>
#include <boost/beast/http.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/Clock.h"
#include "server/Crypto.h"
#include "server/RequestHandler.h"
#include "server/SqliteStorage.h"

namespace {

struct Harness {
    Harness() {
        zumbra::server::InitCrypto();
        zumbra::server::ServerConfig config;
        config.passwordOpsLimit = 1;
        config.passwordMemLimit = 8192;
        core = std::make_unique<zumbra::server::ServerCore>(
            config, clock,
            std::make_shared<spdlog::logger>("fuzz",
                                             std::make_shared<spdlog::sinks::null_sink_mt>()),
            std::make_unique<zumbra::server::SqliteStorage>(":memory:"),
            zumbra::server::KeyMaterial{zumbra::server::RandomKey()});
        handler = std::make_unique<zumbra::server::RequestHandler>(*core);
    }
    zumbra::server::ManualClock clock;
    std::unique_ptr<zumbra::server::ServerCore> core;
    std::unique_ptr<zumbra::server::RequestHandler> handler;
};

}  // namespace

// Whatever bytes arrive, the parser refuses them or the handler answers JSON; nothing crashes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    namespace http = boost::beast::http;
    http::request_parser<http::string_body> parser;
    parser.header_limit(8 * 1024);
    parser.body_limit(16 * 1024);
    parser.eager(true);
    // Half of the inputs become the target of a well-formed request, so the routing and the
    // query decoding get exercised and not only the parser's refusals.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1) == 0) {
        bytes = "GET /game/" + bytes.substr(1) + " HTTP/1.1\r\nHost: x\r\n\r\n";
    }
    boost::beast::error_code ec;
    parser.put(boost::asio::buffer(bytes), ec);
    if (ec || !parser.is_done()) {
        return 0;
    }
    auto result = harness.handler->Handle(parser.get(), zumbra::server::Caller{"127.0.0.1"});
    if (result.afterSend) {
        result.afterSend();
    }
    return 0;
}
