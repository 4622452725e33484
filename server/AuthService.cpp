/*
 * Answers the account requests: sign-up, sign-in with a password or anonymously, token renewal,
 * profile, password reset and sign-out. Handle wraps each request in a shared Operation, whose Run
 * either answers at once or returns work for the hashing threads. Storage is read and changed
 * under the core's lock, while passwords are hashed and verified outside it, so what was read
 * before hashing is checked again afterwards. Methods that change several records use one
 * transaction, and inbox messages and cancelled connections follow only after its commit. Clients
 * receive raw tokens; the storage calls get their hashes.
 */
#include "server/AuthService.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "server/Crypto.h"
#include "server/FormQuery.h"
#include "server/Inbox.h"
#include "server/NameRules.h"
#include "server/Outbox.h"

namespace zumbra::server {

namespace {

using Json = nlohmann::ordered_json;

// Counted in UTF-8 characters, while the upper limits below are in bytes, so they bound the work
// however the text is encoded.
constexpr std::size_t kMinPasswordCharacters = 6;
constexpr std::size_t kMaxPasswordBytes = 1024;
constexpr std::size_t kMaxEmailBytes = 254;
constexpr std::size_t kMaxProfileNameBytes = 128;

// A failure that ends the request with its code and message.
struct AuthFailure {
    http::status status;
    std::string code;
    std::string message;
};

AuthFailure InvalidEmail() {
    return {http::status::bad_request, "INVALID_EMAIL", "The email address is badly formatted."};
}
AuthFailure EmailExists() {
    return {http::status::bad_request, "EMAIL_EXISTS",
            "The email address is already in use by another account."};
}
// One answer for an unknown address and for a wrong password, so the refusal does not tell which
// of the two it was.
AuthFailure InvalidCredentials() {
    return {http::status::bad_request, "INVALID_CREDENTIALS",
            "The email address or the password is wrong."};
}
AuthFailure TooManyAttempts() {
    return {http::status::too_many_requests, "TOO_MANY_ATTEMPTS",
            "Too many unsuccessful attempts. Try again later."};
}
// Shares its code with TooManyAttempts, so a client that looks only at the code treats both as a
// reason to wait; the status, 503 against 429, tells them apart.
AuthFailure Busy() {
    return {http::status::service_unavailable, "TOO_MANY_ATTEMPTS",
            "The service is busy. Try again in a moment."};
}
// The hashing process failed or is being replaced: the password was neither accepted nor refused.
AuthFailure PasswordsUnavailableNow() {
    return {http::status::service_unavailable, "TOO_MANY_ATTEMPTS",
            "Passwords cannot be checked at the moment. Try again in a moment."};
}
AuthFailure InvalidIdToken() {
    return {http::status::unauthorized, "INVALID_ID_TOKEN",
            "The sign-in is no longer valid. Sign in again."};
}
AuthFailure BadRequest() {
    return {http::status::bad_request, "INVALID_REQUEST", "The request is malformed."};
}

HandlerResult FailureAnswer(const AuthFailure& f) {
    return ServiceError(f.status, f.code, f.message);
}

// Counts the bytes that do not continue a character: "é" is two bytes, 0xC3 and 0xA9, and only the
// first counts, giving 1. The result means something only for valid UTF-8, which callers test
// separately.
std::size_t CountCharacters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Trimmed and lower-cased; nullopt when it is not an address.
std::optional<std::string> NormalizeEmail(std::string_view raw) {
    while (!raw.empty() && raw.front() == ' ') {
        raw.remove_prefix(1);
    }
    while (!raw.empty() && raw.back() == ' ') {
        raw.remove_suffix(1);
    }
    if (raw.empty() || raw.size() > kMaxEmailBytes || !IsValidUtf8(raw)) {
        return std::nullopt;
    }
    // Exactly one @ is accepted, with at least one byte before it.
    const std::size_t at = raw.find('@');
    if (at == 0 || at == std::string_view::npos ||
        raw.find('@', at + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view domain = raw.substr(at + 1);
    const std::size_t dot = domain.find('.');
    // The empty test has to come before back(), which is undefined on an empty view. The domain
    // needs a dot inside it: "b.c" passes, while "b", ".b", "b." and "b..c" do not.
    if (domain.empty() || dot == 0 || dot == std::string_view::npos || domain.back() == '.' ||
        domain.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    std::string email;
    for (char c : raw) {
        // The unsigned copy keeps bytes above 0x7F from turning negative, which would make them
        // pass as control characters below and be undefined input for tolower.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>' || c == '(' || c == ')' ||
            c == ',' || c == ';' || c == ':' || c == '\\' || c == '[' || c == ']') {
            return std::nullopt;
        }
        email.push_back(static_cast<char>(std::tolower(u)));
    }
    return email;
}

// A member of another type counts as absent, so a number sent as a password is handled like a
// missing one. The body must be an object, which Run checks before any operation reads it.
std::optional<std::string> StringMember(const nlohmann::json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

// One request's work. It keeps its own copy of what it reads from the request, so the password
// operations can finish on the hashing threads after the request handler has returned.
class Operation {
public:
    // An empty body becomes an empty object, so operations without parameters need none. Parsing
    // is told not to throw: malformed JSON gives a discarded value, which Run then refuses because
    // it is not an object.
    Operation(ServerCore& core, GameService& game, const HttpRequest& request, const Caller& caller)
        : core_(core),
          game_(game),
          method_(request.method()),
          body_(request.body().empty() ? nlohmann::json::object()
                                       : nlohmann::json::parse(request.body(), nullptr, false)),
          caller_(caller) {
        if (auto it = request.find(http::field::authorization); it != request.end()) {
            bearer_ = BearerToken(StdView(it->value()));
        }
    }

    // Answers at once, or (for the operations that hash a password) hands back work for the
    // hashing threads.
    HandlerResult Run(std::string_view name, const std::shared_ptr<Operation>& self) {
        if (method_ != http::verb::post) {
            return FailureAnswer({http::status::method_not_allowed, "METHOD_NOT_ALLOWED",
                                  "Use POST with a JSON body."});
        }
        if (!body_.is_object()) {
            return FailureAnswer(BadRequest());
        }
        if (name == "signUp" || name == "signIn" || name == "resetPassword") {
            // The limits are applied before the work is queued, so a refused request takes no
            // place on the hashing threads. A password reset counts against the sign-in limits.
            if (!Admitted(name)) {
                return FailureAnswer(TooManyAttempts());
            }
            HandlerResult later;
            // The lambda outlives this call: self keeps the operation alive until the reply, and
            // the name is copied because the view may point into text that is gone by then.
            later.later = [self, operation = std::string(name)](Reply reply) {
                auto work = [self, operation, reply] { reply(self->RunHashing(operation)); };
                // When the queue takes no more, the work does not run and the reply is sent from
                // here instead, so the client still gets an answer.
                if (!self->core_.passwordWork.TrySubmit(work)) {
                    reply(FailureAnswer(Busy()));
                }
            };
            return later;
        }
        if (name == "signInAnonymously") {
            return SignInAnonymously();
        }
        if (name == "token") {
            return RefreshToken();
        }
        if (name == "updateProfile") {
            return UpdateProfile();
        }
        if (name == "sendPasswordReset") {
            return SendPasswordReset();
        }
        if (name == "signOut") {
            return SignOut();
        }
        if (name == "me") {
            return Me();
        }
        return FailureAnswer({http::status::not_found, "NOT_FOUND", "There is no such operation."});
    }

private:
    // The rate limits of the operations that cost a password hash, per address and in all.
    bool Admitted(std::string_view name) {
        if (name == "signUp") {
            // The address is asked first, so a request refused for its address takes nothing from
            // the total. That total is shared with the anonymous accounts.
            return core_.signUpsByAddress.TryAcquire(caller_.address) &&
                   core_.accountsInAll.TryAcquire({});
        }
        return core_.signInsByAddress.TryAcquire(caller_.address) &&
               core_.signInsInAll.TryAcquire({});
    }

    HandlerResult RunHashing(const std::string& name) {
        // Runs on a hashing thread, outside the try block in Handle, so exceptions must become
        // answers here or the client would get no reply.
        try {
            if (name == "signUp") {
                return SignUp();
            }
            if (name == "signIn") {
                return SignIn();
            }
            // Run queues three names only, so what is left here is resetPassword.
            return ResetPassword();
        } catch (const PasswordsUnavailable&) {
            return FailureAnswer(PasswordsUnavailableNow());
        } catch (const std::exception& e) {
            core_.NoteFailure(e);
            core_.failures.Note(spdlog::level::err, "auth operation failed", e.what());
            return FailureAnswer({http::status::internal_server_error, "INTERNAL",
                                  "The service failed. Try again later."});
        }
    }

private:
    const std::optional<std::string>& Bearer() const { return bearer_; }

    // The account behind the bearer token; needs the lock.
    std::optional<Account> BearerAccount() {
        // Answers nullopt alike for a missing header, a token that stands for no user and an
        // account that is gone, so callers treat all three as not signed in.
        const auto token = Bearer();
        if (!token) {
            return std::nullopt;
        }
        const auto uid = core_.UserOfIdToken(*token);
        return uid ? core_.storage->FindAccount(*uid) : std::nullopt;
    }

    // New id token and refresh session (of a new family) for the account; needs the lock.
    Json IssueTokens(const Account& account) {
        const std::string refreshToken = RandomToken();
        const std::string hash = core_.HashToken(refreshToken);
        // A grace end of 0 marks the token as current. The first token's own hash names the
        // family, and Renew hands that name on to each successor.
        core_.storage->InsertSession(SessionRecord{
            hash, account.uid, core_.Now() + core_.config.refreshTokenTtlMs, 0, hash, {}});
        return IssueIdToken(account, refreshToken);
    }

    // A new id token beside the session's refresh token; needs the lock.
    Json IssueIdToken(const Account& account, const std::string& refreshToken) {
        // Adds no session, so the refresh token passed in must already have one: IssueTokens has
        // just stored it, or Renew has found or made it.
        const std::string idToken = RandomToken();
        core_.storage->InsertIdToken(core_.HashToken(idToken), account.uid,
                                     core_.Now() + core_.config.idTokenTtlMs);
        core_.storage->TouchAccount(account.uid, core_.Now());
        Json answer = Profile(account);
        answer["idToken"] = idToken;
        // Milliseconds become whole seconds: a lifetime of 3600000 is sent as 3600.
        answer["expiresIn"] = core_.config.idTokenTtlMs / 1000;
        answer["refreshToken"] = refreshToken;
        return answer;
    }

    static Json Profile(const Account& account) {
        return Json{{"uid", account.uid},
                    {"email", account.email.value_or("")},
                    {"displayName", account.profileName},
                    {"isAnonymous", account.anonymous}};
    }

    // Deletes an anonymous account whose session was replaced; needs the lock and a transaction.
    void Retire(const Account& account, InboxBatch& batch) {
        // The matches are ended while the account still exists, and their messages wait in the
        // batch. The uid is noted so that AfterCommit can close the user's connections once the
        // deletion is final.
        game_.EndUnfinishedMatchesOf(account.uid, batch);
        core_.storage->DeleteAccount(account.uid);
        retired_.push_back(account.uid);
    }

    // Call it only after Commit. An exception before that point skips it, so nobody is told about
    // changes that were not kept.
    void AfterCommit(InboxBatch& batch) {
        batch.Publish(core_.Now());
        for (const std::string& uid : retired_) {
            core_.hub.CancelUser(uid, "The account was closed");
            core_.log->info("anonymous account {} retired", uid);
        }
    }

    InboxBatch Batch() {
        return InboxBatch(*core_.storage, core_.hub, core_.config.maxInboxPerUser);
    }

    HandlerResult SignUp() {
        const auto email = NormalizeEmail(StringMember(body_, "email").value_or(""));
        if (!email) {
            return FailureAnswer(InvalidEmail());
        }
        const auto password = StringMember(body_, "password").value_or("");
        if (CountCharacters(password) < kMinPasswordCharacters ||
            password.size() > kMaxPasswordBytes || !IsValidUtf8(password)) {
            return FailureAnswer({http::status::bad_request, "WEAK_PASSWORD",
                                  "The password must be 6 characters long or more."});
        }
        // Used twice: before hashing, to spare the work for an address already in use, and after
        // it, because another sign-up may have taken the address while the lock was free. Each
        // call needs the lock.
        auto emailTaken = [this, &email] {
            return core_.storage->FindAccountByEmail(*email).has_value();
        };
        if (core_.Locked(emailTaken)) {
            return FailureAnswer(EmailExists());
        }
        // Hashing takes tens of milliseconds: never under the state lock.
        const auto hash = core_.passwords.Hash(password);
        if (!hash) {
            return FailureAnswer({http::status::internal_server_error, "INTERNAL",
                                  "The account could not be created."});
        }
        return core_.Locked([&]() -> HandlerResult {
            if (emailTaken()) {
                return FailureAnswer(EmailExists());
            }
            return CreateAccount(*email, *hash);
        });
    }

    // Needs the lock.
    HandlerResult CreateAccount(const std::string& email, const std::string& hash) {
        Account account{RandomBase62(28), email, hash, false, "", core_.Now()};
        InboxBatch batch = Batch();
        auto tx = core_.storage->Begin();
        core_.storage->InsertAccount(account);
        // A visitor who played anonymously keeps the player record: it is read under the old uid,
        // removed and saved under the new one before Retire deletes the old account. A bearer with
        // a named account is left as it is.
        if (auto previous = BearerAccount(); previous && previous->anonymous) {
            if (auto player = core_.storage->FindPlayer(previous->uid)) {
                core_.storage->DeletePlayer(previous->uid);
                player->uid = account.uid;
                core_.storage->SavePlayer(*player);
            }
            Retire(*previous, batch);
        }
        // Issued inside the transaction, so the account and its first session are committed
        // together.
        Json answer = IssueTokens(account);
        tx->Commit();
        AfterCommit(batch);
        core_.log->info("account {} created", account.uid);
        return OkAnswer(answer);
    }

    HandlerResult SignIn() {
        const auto email = NormalizeEmail(StringMember(body_, "email").value_or(""));
        if (!email) {
            return FailureAnswer(InvalidEmail());
        }
        const auto password = StringMember(body_, "password").value_or("");
        // Asked before the account is looked up or any password work is done, so a caller who has
        // to wait costs little. Either count is enough to refuse, the address's or the e-mail's.
        if (core_.signInFailuresByEmail.MustWait(*email) ||
            core_.signInFailuresByAddress.MustWait(caller_.address)) {
            return FailureAnswer(TooManyAttempts());
        }
        std::optional<Account> account =
            core_.Locked([this, &email] { return core_.storage->FindAccountByEmail(*email); });
        // The tests run from left to right: the length bounds what is hashed, and account must be
        // known to exist before its hash is read. Verify runs without the lock, on the copy read
        // above.
        const bool valid = password.size() <= kMaxPasswordBytes && account &&
                           core_.passwords.Verify(account->passwordHash, password);
        // An unknown address gets password work too, with its result dropped, so a quick refusal
        // does not give away that there is no account.
        if (!account) {
            core_.passwords.VerifyDummy(password);
        }
        if (!valid) {
            core_.signInFailuresByEmail.RecordFailure(*email);
            core_.signInFailuresByAddress.RecordFailure(caller_.address);
            core_.failures.Note(spdlog::level::info, "sign-in refused",
                                "wrong e-mail address or password");
            return FailureAnswer(InvalidCredentials());
        }
        // Only the e-mail's count is cleared. The address keeps its own, so signing in to one
        // account does not wipe out failures made on others from the same place.
        core_.signInFailuresByEmail.Reset(*email);
        return core_.Locked([this, &account] { return SignInTo(account->uid); });
    }

    // Needs the lock.
    HandlerResult SignInTo(const std::string& uid) {
        // Read again because the account may have been deleted while the password was being
        // verified without the lock.
        const auto account = core_.storage->FindAccount(uid);
        if (!account) {
            return FailureAnswer(InvalidCredentials());
        }
        InboxBatch batch = Batch();
        auto tx = core_.storage->Begin();
        // Unlike sign-up, this does not carry the anonymous player record over to the account
        // signed in to; the anonymous account is simply closed.
        if (auto previous = BearerAccount(); previous && previous->anonymous) {
            Retire(*previous, batch);
        }
        Json answer = IssueTokens(*account);
        tx->Commit();
        AfterCommit(batch);
        core_.log->info("account {} signed in", account->uid);
        return OkAnswer(answer);
    }

    HandlerResult SignInAnonymously() {
        std::lock_guard lock(core_.mutex);
        const auto refresh = StringMember(body_, "refreshToken");
        auto tx = core_.storage->Begin();
        // The device's anonymous session stays the same user, so its inbox and stored id hold.
        if (refresh) {
            auto session = core_.storage->FindSession(core_.HashToken(*refresh));
            auto account = session ? core_.storage->FindAccount(session->uid) : std::nullopt;
            // A refresh token of a named account is not renewed here; the request goes on to a new
            // anonymous account, and that session stays untouched.
            if (account && account->anonymous) {
                // Comes before the rate limits below, so a returning device uses up none of the
                // allowance for new accounts.
                if (auto renewal = Renew(*refresh)) {
                    Json answer = IssueIdToken(*account, renewal->refreshToken);
                    tx->Commit();
                    return OkAnswer(answer);
                }
                // A late replay ended its sessions: keep that, and start a fresh account.
                tx->Commit();
                // Ends the old transaction first: in the assignment alone, Begin would run while
                // the old one still existed.
                tx.reset();
                tx = core_.storage->Begin();
            }
        }
        // Returning without a commit loses nothing, as this transaction has written nothing so
        // far.
        if (!core_.anonymousByAddress.TryAcquire(caller_.address) ||
            !core_.accountsInAll.TryAcquire({})) {
            return FailureAnswer(TooManyAttempts());
        }
        Account account{RandomBase62(28), std::nullopt, "", true, "", core_.Now()};
        core_.storage->InsertAccount(account);
        Json answer = IssueTokens(account);
        tx->Commit();
        core_.log->info("anonymous account {} created", account.uid);
        return OkAnswer(answer);
    }

    // Carries the raw token, which goes back to the client; the session records hold its hash.
    struct Renewal {
        std::string uid;
        std::string refreshToken;
    };

    // The refresh token a session goes on with; needs the lock and a transaction that commits
    // whatever the answer. A current token rotates: it answers with its successor, the same one
    // each time, until its grace ends, so a client that lost the answer is not signed out and a
    // replay mints nothing new. A rotated-out token used after its grace was copied: every
    // session of its family ends.
    std::optional<Renewal> Renew(const std::string& refreshToken) {
        // Overlong input is turned away before it is hashed and looked up.
        if (refreshToken.empty() || refreshToken.size() > 128) {
            return std::nullopt;
        }
        auto session = core_.storage->FindSession(core_.HashToken(refreshToken));
        const std::int64_t now = core_.Now();
        if (!session || session->expiresMs <= now) {
            return std::nullopt;
        }
        // The successor is kept sealed in the old session, because its stored hash could not be
        // turned back into the token when a client asks again.
        const KeyBytes sealKey = DeriveKey(core_.keys.tokenPepper, "refresh successor");
        // Zero means this token has not been rotated yet, so this branch runs once per token;
        // later calls with it fall through to the grace test.
        if (session->graceUntilMs == 0) {
            const std::string next = RandomToken();
            // A session without a family starts one under its own hash, and the update below
            // stores it, so old and new token end together.
            const std::string family =
                session->family.empty() ? session->tokenHash : session->family;
            core_.storage->InsertSession(SessionRecord{core_.HashToken(next),
                                                       session->uid,
                                                       now + core_.config.refreshTokenTtlMs,
                                                       0,
                                                       family,
                                                       {}});
            // With now at 1000000 and a grace of 60000 this gives 1060000: a call at 1059999 still
            // gets the same successor, one at 1060000 ends the family.
            session->graceUntilMs = now + core_.config.refreshGraceMs;
            session->family = family;
            session->successorSealed = Seal(sealKey, next);
            core_.storage->UpdateSession(*session);
            return Renewal{session->uid, next};
        }
        if (now < session->graceUntilMs) {
            auto next = Unseal(sealKey, session->successorSealed);
            // The successor's session may have been closed since, for example by a sign-out;
            // handing out its token would then give the client one that no longer works.
            if (next && core_.storage->FindSession(core_.HashToken(*next))) {
                return Renewal{session->uid, *next};
            }
            return std::nullopt;
        }
        // An empty family names no group of sessions, so only this one is deleted.
        if (session->family.empty()) {
            core_.storage->DeleteSession(session->tokenHash);
        } else {
            core_.storage->DeleteSessionFamily(session->family);
        }
        core_.log->warn("a rotated-out refresh token was used after its grace: its sessions ended");
        return std::nullopt;
    }

    HandlerResult RefreshToken() {
        std::lock_guard lock(core_.mutex);
        auto tx = core_.storage->Begin();
        const auto renewal = Renew(StringMember(body_, "refreshToken").value_or(""));
        auto account = renewal ? core_.storage->FindAccount(renewal->uid) : std::nullopt;
        if (!renewal) {
            // Committed although the answer is a failure: Renew may have just ended a family of
            // sessions, and that must last.
            tx->Commit();
            return FailureAnswer({http::status::bad_request, "INVALID_REFRESH_TOKEN",
                                  "The session has expired or was closed. Sign in again."});
        }
        if (!account) {
            return FailureAnswer(
                {http::status::bad_request, "USER_NOT_FOUND", "The account no longer exists."});
        }
        Json answer = IssueIdToken(*account, renewal->refreshToken);
        tx->Commit();
        return OkAnswer(answer);
    }

    HandlerResult UpdateProfile() {
        std::lock_guard lock(core_.mutex);
        auto account = BearerAccount();
        if (!account) {
            return FailureAnswer(InvalidIdToken());
        }
        const auto name = StringMember(body_, "displayName");
        // A missing name is refused like a forbidden one, so a request cannot clear the name by
        // leaving it out. The account changes only after this test.
        if (!name || !IsSafeShownText(*name, kMaxProfileNameBytes)) {
            return FailureAnswer({http::status::bad_request, "INVALID_DISPLAY_NAME",
                                  "The display name is not allowed."});
        }
        account->profileName = *name;
        core_.storage->UpdateAccount(*account);
        return OkAnswer(Profile(*account));
    }

    HandlerResult SendPasswordReset() {
        // Always the same answer, so the form tells nobody which addresses have accounts.
        const Json answer{{"ok", true}};
        const auto email = NormalizeEmail(StringMember(body_, "email").value_or(""));
        // A malformed address and one that has had its share of mails get the usual answer too.
        if (!email || core_.resetMailsByEmail.IsBlocked(*email)) {
            return OkAnswer(answer);
        }
        // Counts requests, not failures, and does so before the lookup, so known and unknown
        // addresses use up their allowance alike.
        core_.resetMailsByEmail.RecordFailure(*email);
        std::lock_guard lock(core_.mutex);
        auto account = core_.storage->FindAccountByEmail(*email);
        if (!account) {
            return OkAnswer(answer);
        }
        const std::string code = RandomToken();
        const std::int64_t now = core_.Now();
        auto tx = core_.storage->Begin();
        // The hash of the code and the mail with the code itself go into one transaction, with the
        // same expiry, so that neither is kept without the other.
        core_.storage->InsertResetToken(core_.HashToken(code), account->uid,
                                        now + core_.config.resetTokenTtlMs);
        QueueResetMail(core_, *email, code, now, now + core_.config.resetTokenTtlMs);
        tx->Commit();
        return OkAnswer(answer);
    }

    HandlerResult ResetPassword() {
        const auto code = StringMember(body_, "oobCode").value_or("");
        const auto password = StringMember(body_, "newPassword").value_or("");
        // Tested before the code is used up, so after a weak password the same code still works
        // for another try.
        if (CountCharacters(password) < kMinPasswordCharacters ||
            password.size() > kMaxPasswordBytes || !IsValidUtf8(password)) {
            return FailureAnswer({http::status::bad_request, "WEAK_PASSWORD",
                                  "The password must be 6 characters long or more."});
        }
        // Made before the code is looked at, because that needs the lock and hashing must stay
        // outside it. A failed hash is passed on as nullopt.
        const auto hash = core_.passwords.Hash(password);
        return core_.Locked([&] { return SetNewPassword(code, hash); });
    }

    // Needs the lock.
    HandlerResult SetNewPassword(const std::string& code, const std::optional<std::string>& hash) {
        auto tx = core_.storage->Begin();
        const auto uid = code.empty() || code.size() > 128
                             ? std::nullopt
                             : core_.storage->TakeResetToken(core_.HashToken(code), core_.Now());
        auto account = uid ? core_.storage->FindAccount(*uid) : std::nullopt;
        if (!account || !hash) {
            // The commit keeps a code that was taken as used, even when its account is gone or the
            // hash failed.
            tx->Commit();
            return FailureAnswer({http::status::bad_request, "INVALID_OOB_CODE",
                                  "The reset code is invalid or has expired."});
        }
        account->passwordHash = *hash;
        core_.storage->UpdateAccount(*account);
        // Tokens issued under the old password go in the same transaction as the change, so the
        // user signs in anew with the new one.
        core_.storage->DeleteTokensOf(account->uid);
        tx->Commit();
        return OkAnswer(Json{{"ok", true}});
    }

    HandlerResult SignOut() {
        std::lock_guard lock(core_.mutex);
        auto account = BearerAccount();
        if (!account) {
            return FailureAnswer(InvalidIdToken());
        }
        InboxBatch batch = Batch();
        auto tx = core_.storage->Begin();
        // An anonymous account has no password to come back with, so signing out closes it
        // altogether. A named account loses only this sign-in, and its other devices stay signed
        // in.
        if (account->anonymous) {
            Retire(*account, batch);
        } else {
            if (auto refresh = StringMember(body_, "refreshToken")) {
                auto session = core_.storage->FindSession(core_.HashToken(*refresh));
                // The session must belong to the bearer's account, so a refresh token of someone
                // else ends nothing. Without a refresh token only the id token is deleted.
                if (session && session->uid == account->uid) {
                    core_.storage->DeleteSession(session->tokenHash);
                }
            }
            if (auto token = Bearer()) {
                core_.storage->DeleteIdToken(core_.HashToken(*token));
            }
        }
        tx->Commit();
        AfterCommit(batch);
        return OkAnswer(Json{{"ok", true}});
    }

    HandlerResult Me() {
        std::lock_guard lock(core_.mutex);
        auto account = BearerAccount();
        if (!account) {
            return FailureAnswer(InvalidIdToken());
        }
        return OkAnswer(Profile(*account));
    }

    // Held by reference, so both must outlive the operations still queued on the hashing threads.
    ServerCore& core_;
    GameService& game_;
    http::verb method_;
    nlohmann::json body_;
    // Empty when the request has no authorization header; sign-up and sign-in work without one.
    std::optional<std::string> bearer_;
    Caller caller_;
    // Filled by Retire inside the transaction and read by AfterCommit once it is committed.
    std::vector<std::string> retired_;
};

}  // namespace

AuthService::AuthService(ServerCore& core, GameService& game) : core_(core), game_(game) {}

HandlerResult AuthService::Handle(std::string_view operation, const HttpRequest& request,
                                  const Caller& caller) {
    try {
        auto op = std::make_shared<Operation>(core_, game_, request, caller);
        // The pointer is passed along so that Run can hand shared ownership to the queued work;
        // otherwise the operation would be destroyed when this function returns.
        return op->Run(operation, op);
    } catch (const std::exception& e) {
        core_.NoteFailure(e);
        core_.failures.Note(spdlog::level::err, "auth operation failed", e.what());
        return FailureAnswer({http::status::internal_server_error, "INTERNAL",
                              "The service failed. Try again later."});
    }
}

}  // namespace zumbra::server
