/*
 * Runs HTTP requests side by side on one curl multi handle, without waiting for any of them.
 * send() sets a transfer up and starts it, and poll(), called again and again, moves all of them
 * on and turns what happened into events. A transfer lives in the map from send() until its
 * outcome is told or it is cancelled. All share one cookie store, which has no locks, so the
 * object belongs to a single thread.
 */
#include "platform/desktop/curl_http.hpp"

#include "platform/desktop/owned.hpp"

#include <algorithm>
#include <curl/curl.h>
#include <stdexcept>

namespace vandrel {

namespace {

// Far more than the longest track.
constexpr std::size_t largest_reply = 32 << 20;

std::size_t append_to(char* data, std::size_t, std::size_t size, void* text) {
    auto& body = *static_cast<std::string*>(text);
    // Taking fewer bytes than offered makes curl abort the transfer, which then ends as failed.
    if (body.size() + size > largest_reply) return 0;
    body.append(data, size);
    return size;
}

} // namespace

// Members are destroyed from the last to the first, so the multi handle goes before the cookie
// store.
struct CurlHttp::Session {
    Owned<CURLSH, curl_share_cleanup> cookies{curl_share_init()};
    Owned<CURLM, curl_multi_cleanup> multi{curl_multi_init()};
};

struct CurlHttp::Transfer {
    CURLM* multi;
    int id;
    std::string body;
    std::size_t reported = 0;
    Owned<curl_slist, curl_slist_free_all> headers;
    // Declared last so that it is destroyed first, while the headers and the body it points to
    // still exist.
    Owned<CURL, curl_easy_cleanup> easy{curl_easy_init()};

    // The easy handle must leave the multi handle before it is cleaned up, so the session has to
    // outlive its transfers.
    ~Transfer() { curl_multi_remove_handle(multi, easy.get()); }

    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(easy.get(), option, value);
    }

    HttpEvent progress() {
        curl_off_t total = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        reported = body.size();
        // curl gives -1 for an unknown length, which is told as a total of 0.
        return {.id = id,
                .kind = HttpEvent::Kind::progress,
                .loaded = reported,
                .total = static_cast<std::size_t>(std::max<curl_off_t>(total, 0))};
    }

    HttpEvent outcome(CURLcode result) {
        // Only a broken transfer counts as failed; a reply with status 404 is done, with its
        // status and body.
        if (result != CURLE_OK) return {.id = id, .kind = HttpEvent::Kind::failed};
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // Taken first, because the body is moved away before the last two values of the event are
        // read.
        const std::size_t size = body.size();
        return {id, HttpEvent::Kind::done, static_cast<int>(status), std::move(body), size, size};
    }
};

CurlHttp::CurlHttp(std::filesystem::path authorities) : authorities_(std::move(authorities)) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("cannot start the network library");
    session_ = std::make_unique<Session>();
    curl_share_setopt(session_->cookies.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

CurlHttp::~CurlHttp() {
    // Transfers detach themselves from the multi handle, so they go first, then the session, and
    // the library last.
    transfers_.clear();
    session_.reset();
    curl_global_cleanup();
}

void CurlHttp::send(const HttpRequest& request) {
    // An id still in use has its older transfer dropped without an event. Each transfer sits
    // behind a pointer, so the addresses given to curl below hold while the map changes.
    Transfer& transfer = *(transfers_[request.id] = std::make_unique<Transfer>(session_->multi.get(), request.id));
    transfer.set(CURLOPT_URL, request.url.c_str());
    transfer.set(CURLOPT_PROTOCOLS_STR, "http,https");
    // Plain HTTP is for this machine alone, and must not leave it through a proxy.
    if (request.url.starts_with("http:")) transfer.set(CURLOPT_PROXY, "");
    if (!authorities_.empty()) transfer.set(CURLOPT_CAINFO, authorities_.c_str());
    transfer.set(CURLOPT_NOSIGNAL, 1L);
    transfer.set(CURLOPT_SHARE, session_->cookies.get());
    transfer.set(CURLOPT_COOKIEFILE, ""); // turns cookies on
    transfer.set(CURLOPT_PRIVATE, &transfer);
    transfer.set(CURLOPT_WRITEFUNCTION, append_to);
    transfer.set(CURLOPT_WRITEDATA, &transfer.body);
    if (request.body) {
        // The size must be set before the body, since curl copies that many bytes, zero bytes
        // included.
        transfer.set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body->size()));
        transfer.set(CURLOPT_COPYPOSTFIELDS, request.body->c_str());
    }
    if (!request.bearer.empty()) {
        // curl does not copy this list, so the transfer keeps it.
        transfer.headers.reset(curl_slist_append(nullptr, ("Authorization: Bearer " + request.bearer).c_str()));
        transfer.set(CURLOPT_HTTPHEADER, transfer.headers.get());
    }
    curl_multi_add_handle(session_->multi.get(), transfer.easy.get());
    // Setting off now lets a near server answer by the next tick.
    int running = 0;
    curl_multi_perform(session_->multi.get(), &running);
}

void CurlHttp::cancel(int id) {
    transfers_.erase(id);
}

std::vector<HttpEvent> CurlHttp::poll() {
    std::vector<HttpEvent> events;
    if (transfers_.empty()) return events;
    int count = 0;
    curl_multi_perform(session_->multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(session_->multi.get(), &count)) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        events.push_back(transfer->outcome(message->data.result));
        // Erasing also ends the message's life, so its result was read before. The finished
        // transfer is then not reported as progress below.
        transfers_.erase(events.back().id);
    }
    for (const auto& [id, transfer] : transfers_)
        if (transfer->body.size() != transfer->reported) events.push_back(transfer->progress());
    return events;
}

} // namespace vandrel
