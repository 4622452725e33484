/*
 * Answers password-hashing requests over a socket, one at a time, until the peer closes it or a
 * socket error ends the loop. Each datagram is decoded, hashed or verified, and answered with one
 * datagram before the next is read. The receive buffer is shared by all requests, so its received
 * bytes are zeroed after decoding.
 */
#include "server/HasherChild.h"

#include <sodium.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <cerrno>
#include <vector>

#include "server/Crypto.h"
#include "server/HasherMessages.h"

namespace zumbra::server {

namespace {

// Wipes a request's password when it is done with.
class HeldRequest {
public:
    explicit HeldRequest(std::optional<HasherRequest> request) : request_(std::move(request)) {}
    ~HeldRequest() {
        if (request_) {
            sodium_memzero(request_->password.data(), request_->password.size());
        }
    }
    HeldRequest(const HeldRequest&) = delete;
    HeldRequest& operator=(const HeldRequest&) = delete;

    const std::optional<HasherRequest>& Get() const { return request_; }

private:
    std::optional<HasherRequest> request_;
};

}  // namespace

std::optional<std::string> AnswerHasherRequest(const HasherRequest& request) {
    if (request.operation == HasherOperation::Hash) {
        return HashPassword(request.password, request.opsLimit, request.memLimit);
    }
    return VerifyPassword(request.hash, request.password) ? std::optional<std::string>{""}
                                                          : std::nullopt;
}

int RunHasherChild(int descriptor, int niceness) {
    if (sodium_init() < 0) {
        return 1;
    }
    if (niceness > 0) {
        setpriority(PRIO_PROCESS, 0, niceness);
    }
    // One byte more than a request may hold, so a longer one shows as such instead of cut.
    std::vector<char> buffer(kMaxHasherMessageBytes + 1);
    for (;;) {
        const ssize_t got = recv(descriptor, buffer.data(), buffer.size(), 0);
        if (got == 0) {
            return 0;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return 1;
        }
        const HeldRequest request(DecodeRequest({buffer.data(), static_cast<std::size_t>(got)}));
        // The password is in this buffer too, and a shorter next datagram would leave its tail in
        // place.
        sodium_memzero(buffer.data(), static_cast<std::size_t>(got));
        // A malformed request gets the same failure reply as a wrong password, so the peer is not
        // left waiting for an answer.
        const std::string reply =
            EncodeReply(request.Get() ? AnswerHasherRequest(*request.Get()) : std::nullopt);
        // The peer may close while a hash is running; MSG_NOSIGNAL makes that an EPIPE instead of
        // a signal, and it counts as a normal end.
        if (send(descriptor, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) {
            return errno == EPIPE ? 0 : 1;
        }
    }
}

}  // namespace zumbra::server
