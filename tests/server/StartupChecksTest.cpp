/*
 * Checks when a server refuses to start on an existing data folder, and how the health endpoint
 * reports a storage failure. The fixture fills a folder and stops its server, and each test then
 * damages the files before trying new servers on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <spdlog/spdlog.h>

#include "server/Storage.h"
#include "tests/server/TestServer.h"

namespace zumbra::server::testing {
namespace {

namespace fs = std::filesystem;

// A stopped server's data folder, and starts of new servers on it.
class StartupChecks : public ::testing::Test {
protected:
    // The 200 players make the database big enough for a page well past the header to be
    // overwritten. The stop comes first so that no running server holds the files.
    StartupChecks() {
        for (int i = 0; i < 200; ++i) {
            server_.Named("Player" + std::to_string(i));
        }
        server_.Stop();
    }

    fs::path Dir() const { return server_.Dir(); }

    // The message a start on the folder fails with; empty when it starts.
    std::string StartFailure(bool resetKeys = false) {
        ServerConfig config = TestServer::DefaultConfig();
        config.dataFile = (Dir() / "server.db").string();
        config.resetKeys = resetKeys;
        try {
            // A server that starts is destroyed again on return, which leaves the folder free for
            // the next call.
            Server server(config, clock_, spdlog::default_logger());
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    TestServer server_;
    ManualClock clock_;
};

TEST_F(StartupChecks, AMissingKeyFileBesideExistingDataRefusesTheStartUnlessAskedFor) {
    fs::remove(Dir() / "server.db.keys");
    EXPECT_NE(StartFailure().find("key file"), std::string::npos);
    EXPECT_EQ(StartFailure(true), "");
    // Passes without the flag only because the start before it left a key file behind.
    EXPECT_EQ(StartFailure(), "");
}

TEST_F(StartupChecks, DamagedPagesBehindAValidHeaderRefuseTheStart) {
    ASSERT_GT(fs::file_size(Dir() / "server.db"), 8u * 4096);
    {
        // Opening for both in and out keeps the existing contents. The enclosing block closes the
        // file, so the garbage is written out before the start.
        std::fstream file(Dir() / "server.db", std::ios::in | std::ios::out | std::ios::binary);
        // Bytes 12288 to 16383 are overwritten, and the header at the start of the file stays
        // intact.
        file.seekp(3 * 4096);
        const std::string garbage(4096, '\xA5');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    EXPECT_NE(StartFailure().find("damaged"), std::string::npos);
}

TEST(Health, ReportsAStorageFailure) {
    TestServer server;
    EXPECT_EQ(Request(server.Port(), "GET", "/health").json["status"], "ok");
    server.Get().Core().NoteFailure(StorageError("sqlite: disk I/O error"));
    const auto failing = Request(server.Port(), "GET", "/health");
    EXPECT_EQ(failing.status, 503);
    EXPECT_EQ(failing.json["status"], "failing");
    server.Clock().AdvanceSeconds(61);
    EXPECT_EQ(Request(server.Port(), "GET", "/health").json["status"], "ok");
}

}  // namespace
}  // namespace zumbra::server::testing
