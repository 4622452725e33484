/*
 * Lookups hold one shared mutex in shared mode and can run side by side; changes hold it
 * exclusively, so no reader sees paired maps half updated. Tokens are also listed per user, which
 * lets all of a user's tokens go without a scan, and names are kept in both directions so a rename
 * finds the key to release. Time comes from the caller.
 */
#include "server/HotIndex.h"

#include <algorithm>
#include <mutex>

namespace zumbra::server {

std::optional<std::string> HotIndex::TokenUser(const std::string& tokenHash,
                                               std::int64_t nowMs) const {
    std::shared_lock lock(mutex_);
    auto it = tokens_.find(tokenHash);
    // A token with expiresMs 1000 is found at 999 but not at 1000; the expired entry stays until
    // it is dropped, since a shared lock allows no erasing.
    if (it == tokens_.end() || it->second.expiresMs <= nowMs) {
        return std::nullopt;
    }
    return it->second.uid;
}

std::optional<std::string> HotIndex::NameHolder(const std::string& nameKey) const {
    std::shared_lock lock(mutex_);
    auto it = holderByName_.find(nameKey);
    if (it == holderByName_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void HotIndex::PutToken(const std::string& tokenHash, const std::string& uid,
                        std::int64_t expiresMs) {
    std::unique_lock lock(mutex_);
    // True only for a new hash, so renewing a known token's expiry doesn't list it twice.
    if (tokens_.insert_or_assign(tokenHash, Token{uid, expiresMs}).second) {
        tokensByUser_[uid].push_back(tokenHash);
    }
}

void HotIndex::DropToken(const std::string& tokenHash) {
    std::unique_lock lock(mutex_);
    auto it = tokens_.find(tokenHash);
    if (it == tokens_.end()) {
        return;
    }
    // The user's list is trimmed first because the uid is read through the iterator that the final
    // erase invalidates.
    auto owned = tokensByUser_.find(it->second.uid);
    if (owned != tokensByUser_.end()) {
        std::erase(owned->second, tokenHash);
        if (owned->second.empty()) {
            tokensByUser_.erase(owned);
        }
    }
    tokens_.erase(it);
}

void HotIndex::DropTokensOf(const std::string& uid) {
    std::unique_lock lock(mutex_);
    auto owned = tokensByUser_.find(uid);
    if (owned == tokensByUser_.end()) {
        return;
    }
    for (const std::string& hash : owned->second) {
        tokens_.erase(hash);
    }
    tokensByUser_.erase(owned);
}

void HotIndex::DropTokensExpiredBy(std::int64_t nowMs) {
    std::unique_lock lock(mutex_);
    for (auto it = tokens_.begin(); it != tokens_.end();) {
        if (it->second.expiresMs > nowMs) {
            ++it;
            continue;
        }
        auto owned = tokensByUser_.find(it->second.uid);
        if (owned != tokensByUser_.end()) {
            std::erase(owned->second, it->first);
            if (owned->second.empty()) {
                tokensByUser_.erase(owned);
            }
        }
        it = tokens_.erase(it);
    }
}

void HotIndex::PutName(const std::string& uid, const std::string& nameKey) {
    std::unique_lock lock(mutex_);
    auto old = nameByUser_.find(uid);
    // The old key is released even when the new one is empty.
    if (old != nameByUser_.end()) {
        holderByName_.erase(old->second);
        nameByUser_.erase(old);
    }
    if (!nameKey.empty()) {
        holderByName_[nameKey] = uid;
        nameByUser_[uid] = nameKey;
    }
}

void HotIndex::DropNameOf(const std::string& uid) {
    // Takes no lock here: PutName locks the mutex, which is not recursive.
    PutName(uid, {});
}

}  // namespace zumbra::server
