/*
 * Turns hashing requests and their answers into single datagrams and back. Numbers travel as eight
 * raw bytes in the machine's own order, which suits two processes on one host. Decoding checks
 * lengths before it reads, and yields nullopt for a message it cannot parse.
 */
#include "server/HasherMessages.h"

#include <cstdint>
#include <cstring>

namespace zumbra::server {

namespace {

constexpr char kDone = '+';
constexpr char kFailed = '-';

void PutNumber(std::string& out, std::uint64_t value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof bytes);
}

// Takes the number off the front of the view, which stays as it was when too few bytes are left.
bool TakeNumber(std::string_view& in, std::uint64_t& value) {
    if (in.size() < sizeof value) {
        return false;
    }
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

}  // namespace

// Operation, ops limit, memory limit, hash length, hash, then the password to the end.
std::string EncodeRequest(const HasherRequest& request) {
    std::string out(1, static_cast<char>(request.operation));
    PutNumber(out, request.opsLimit);
    PutNumber(out, request.memLimit);
    PutNumber(out, request.hash.size());
    out += request.hash;
    out += request.password;
    return out;
}

std::optional<HasherRequest> DecodeRequest(std::string_view in) {
    if (in.empty() || in.size() > kMaxHasherMessageBytes) {
        return std::nullopt;
    }
    HasherRequest request;
    request.operation = static_cast<HasherOperation>(in.front());
    if (request.operation != HasherOperation::Hash &&
        request.operation != HasherOperation::Verify) {
        return std::nullopt;
    }
    in.remove_prefix(1);
    std::uint64_t ops = 0;
    std::uint64_t mem = 0;
    std::uint64_t hashBytes = 0;
    // The hash length is compared with what is left after all three numbers are taken; substr
    // would throw if the password started past the end. With 110 bytes left and a length of 100,
    // the password gets 10.
    if (!TakeNumber(in, ops) || !TakeNumber(in, mem) || !TakeNumber(in, hashBytes) ||
        hashBytes > in.size()) {
        return std::nullopt;
    }
    request.opsLimit = ops;
    request.memLimit = static_cast<std::size_t>(mem);
    request.hash = std::string(in.substr(0, static_cast<std::size_t>(hashBytes)));
    request.password = std::string(in.substr(static_cast<std::size_t>(hashBytes)));
    return request;
}

std::string EncodeReply(const std::optional<std::string>& result) {
    return result ? kDone + *result : std::string(1, kFailed);
}

std::optional<std::optional<std::string>> DecodeReply(std::string_view in) {
    if (in.empty() || (in.front() != kDone && in.front() != kFailed) ||
        (in.front() == kFailed && in.size() != 1)) {
        return std::nullopt;
    }
    if (in.front() == kFailed) {
        // A filled outer optional around an empty one: a valid reply that says no, where plain
        // nullopt would mean an unreadable message.
        return std::optional<std::string>{};
    }
    return std::optional<std::string>{std::string(in.substr(1))};
}

}  // namespace zumbra::server
