// No request makes the server fail. The first byte picks a script, and the rest is the body or the end of the path.

#include "records/scripts.hpp"
#include "server/service.hpp"

#include <cstdint>
#include <cstdlib>

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scripts;
    static constexpr std::string_view paths[]{login,       create_user,  reset_houses,  version,      save_progress,
                                              top_scores,  daily_data,   load_level,    load_area,    load_yard,
                                              loot,        buy_house,    save_yard,     save_level,   save_area,
                                              create_area, towns_folder, stores_folder, music_folder, "/"};
    // One service lasts for the whole run, so what a request does may depend on the inputs before
    // it.
    static server::Service service({.author_key = "key", .cheap_hashing = true});
    static const std::string cookie = [] {
        const auto reply =
            service.handle({.path = std::string(create_user), .body = "usertest=Ada&passtest=open+sesame"});
        // Keeps the name and value of the cookie and drops its attributes, as a browser would send
        // it back.
        return reply.set_cookie.substr(0, reply.set_cookie.find(';'));
    }();
    if (size == 0) return 0;

    const std::string rest(data + 1, data + size);
    // There are 20 paths, so byte 24 picks the fifth, save_progress.
    server::Request request{.path = std::string(paths[data[0] % std::size(paths)]),
                            .body = rest,
                            .cookie = cookie,
                            .authorization = "Bearer key"};
    if (request.path.ends_with('/')) {
        request.path += rest;
        // The same folder comes up on both sides of 128, so each is tried with both methods: bytes
        // 19 and 139 both pick "/", the first as GET and the second as POST.
        request.method = data[0] < 128 ? "GET" : "POST";
    }
    if (service.handle(request).status >= 500) std::abort();
    return 0;
}
