#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/HasherMessages.h"

namespace zumbra::server {

// The server's executable started with this argument (and a niceness after it) runs as a
// password-hashing process: it answers requests on descriptor kHasherDescriptor until the server
// closes its end. Argon2 maps and unmaps its whole memory cost on every hash; in a process of its
// own that traffic (the address-space lock, the TLB shootdowns) never reaches the server's
// threads.
inline constexpr std::string_view kHasherArgument = "--password-hasher";
inline constexpr int kHasherDescriptor = 3;

// A hash, "" for a password that matches its hash, or none: what a hashing process answers, and
// what the server works out itself when it runs without such processes.
std::optional<std::string> AnswerHasherRequest(const HasherRequest& request);

// Serves until the peer closes the socket; the exit status of the process.
int RunHasherChild(int descriptor, int niceness);

}  // namespace zumbra::server
