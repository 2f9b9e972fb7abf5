/*
 * Exercises the desktop ports against real surroundings: an HTTP server started in the same
 * process, files in a temporary folder, and shell commands that make the test data. An HTTP client
 * only takes a request in and reports on it through polling, so fetch joins the two into one
 * blocking call for the network tests. Those tests share a fixture with a folder, a service and a
 * client, but start the server themselves, which lets them choose a certificate or the moment it
 * stops. The storage and content tests need nothing but a folder.
 */
#include "platform/desktop/desktop_ports.hpp"
#include "records/scripts.hpp"
#include "scratch.hpp"
#include "server/http_server.hpp"
#include "server/service.hpp"
#include "server/world/world.hpp"

#include <gmock/gmock.h>
#include <thread>

namespace vandrel {
namespace {

using testing::HasSubstr;

// Returns the first event that is not progress without comparing ids, so no other transfer may
// still be due to report on this client. There is no time limit: a request that never ends hangs
// the test.
HttpEvent fetch(Http& http, const HttpRequest& request) {
    http.send(request);
    for (;; std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        for (const HttpEvent& event : http.poll())
            if (event.kind != HttpEvent::Kind::progress) return event;
}

class HttpPort : public testing::Test {
protected:
    // Must stay ahead of the service, whose initialiser reads the path, and as the first member it
    // is also destroyed last.
    Scratch folder;
    server::Service service{{.world = std::make_shared<server::World>(),
                             .web_folder = folder.path,
                             .author_key = "sesame",
                             .cheap_hashing = true}};
    CurlHttp http;
};

TEST_F(HttpPort, KeepsTheSessionAndSendsTheAuthorsKey) {
    const server::HttpServer server(service);
    const auto post = [&](Http& client, std::string_view script, std::string body, std::string bearer = "") {
        return fetch(client, {1, server.url() + std::string(script), body, bearer});
    };
    const std::string login = "usertest=Ada&passtest=secret12&currentapp=ostra&username=Ada&email=a%40b.example";
    ASSERT_THAT(post(http, scripts::create_user, login).body, HasSubstr("success"));
    ASSERT_THAT(post(http, scripts::login, login).body, HasSubstr("success"));
    // This client never logged in, so the request that the first client's session lets through is
    // refused here.
    CurlHttp stranger;
    EXPECT_EQ(post(http, scripts::reset_houses, "username=Ada").status, 200);
    EXPECT_NE(post(stranger, scripts::reset_houses, "username=Ada").status, 200);
    // Neither request has a session behind it, so only the bearer can make the statuses differ:
    // "sesame" is the service's author_key, "barley" is not.
    EXPECT_NE(post(stranger, scripts::create_area, "area=x", "sesame").status,
              post(stranger, scripts::create_area, "area=x", "barley").status);
}

TEST_F(HttpPort, DownloadsWholeFilesAndTellsOfFailures) {
    ASSERT_TRUE(folder.run("head -c 3000000 /dev/urandom > big.mp3"));
    std::string url;
    {
        const server::HttpServer server(service);
        url = server.url();
        http.send({7, url + "/big.mp3"});
        // A cancelled request must stay silent: a late event from 7 would be the first one fetch
        // sees and fail the id check.
        http.cancel(7);
        const HttpEvent download = fetch(http, {8, url + "/big.mp3"});
        EXPECT_EQ(download.id, 8);
        EXPECT_TRUE(download.body == folder.read("big.mp3"));
        EXPECT_EQ(fetch(http, {9, url + "/missing.mp3"}).status, 404);
    }
    // The server is gone by now, so its address refuses. The file address names a file that
    // exists, so its failure shows that the scheme itself is turned down.
    for (const std::string& bad : {url, "file://" + (folder.path / "big.mp3").string(), std::string("no address")})
        EXPECT_EQ(fetch(http, {10, bad}).kind, HttpEvent::Kind::failed) << bad;
}

TEST_F(HttpPort, TrustsOnlyACertificateThatIsVouchedForAndNamesTheServer) {
    ASSERT_TRUE(folder.run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
                           "-addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out cert.pem 2>/dev/null"));
    const server::HttpServer server(service, {.certificate = folder.path / "cert.pem", .key = folder.path / "key.pem"});
    const std::string rest = ":" + std::to_string(server.port()) + "/cert.pem";
    CurlHttp trusting(folder.path / "cert.pem");
    EXPECT_EQ(fetch(trusting, {1, "https://127.0.0.1" + rest}).status, 200);
    // It is the same server, but the certificate names only 127.0.0.1.
    EXPECT_EQ(fetch(trusting, {2, "https://localhost" + rest}).kind, HttpEvent::Kind::failed);
    EXPECT_EQ(fetch(http, {3, "https://127.0.0.1" + rest}).kind, HttpEvent::Kind::failed);
}

TEST(FolderStorage, KeepsTextsBetweenRunsButNoSecretWithoutAKeyRing) {
    // Points the session bus at a socket that does not exist, so no key ring can be reached. The
    // setting lasts for the rest of the process.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    const Scratch folder;
    FolderStorage storage(folder.path / "new/data");
    EXPECT_EQ(storage.read("ostra"), std::nullopt);
    storage.write("ostra", "a longer first text");
    // Shorter than the first text, so any remainder of that one would show.
    storage.write("ostra", "username=Ada");
    EXPECT_EQ(FolderStorage(folder.path / "new/data").read("ostra"), "username=Ada");

    EXPECT_FALSE(storage.write_secret("ostra", "secret12"));
    EXPECT_EQ(storage.read_secret("ostra"), std::nullopt);
    EXPECT_FALSE(folder.run("grep -rq secret12 ."));
}

TEST(FolderContent, CountsTheBytesOfEveryFile) {
    const Scratch folder;
    ASSERT_TRUE(folder.run("mkdir -p art/deep && printf 12345 > art/a && printf 678 > art/deep/b"));
    FolderContent content({folder.path / "missing", folder.path / "art"});
    // The first report must carry a total above zero, or the loop below would end at once with
    // nothing loaded.
    Content::Progress progress = content.progress();
    EXPECT_EQ(progress.loaded, 0);
    while (progress.loaded < progress.total) progress = content.progress();
    EXPECT_EQ(progress.loaded, 8);
}

} // namespace
} // namespace vandrel
