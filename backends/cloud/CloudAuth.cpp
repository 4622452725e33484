/*
 * Signs users in against an HTTP account service and keeps one session alive: its user, a
 * short-lived id token and the refresh token that buys the next one. Initialise has to come first;
 * it exchanges a refresh token kept in the credential store, and sign-ins asked for meanwhile wait
 * until that exchange is over. Session answers that are taken up go through Adopt, which replaces
 * the session, publishes the id token, stores the refresh token, sets the renewal timer and posts
 * the notifications. DropSession undoes this. Answers reach the object through weak pointers, so a
 * late one after its destruction is ignored.
 */
#include "backends/cloud/CloudAuth.h"

#include <algorithm>
#include <utility>

#include "platform/Json.h"

namespace backends::cloud {

namespace {

using platform::cloud::AuthErrorCode;
using platform::cloud::SignInResult;
using platform::cloud::Task;
using platform::cloud::TaskCompletionSource;
using platform::cloud::TaskError;
using platform::cloud::UserInfo;

// How long before its expiry an id token is renewed, unless half its lifetime is shorter; Adopt
// makes the choice.
constexpr std::chrono::seconds kRenewMargin{300};
// The wait before the next attempt when a renewal failed but the session may still be good, for
// instance without a network.
constexpr std::chrono::seconds kRenewRetry{10};

// Matches the service's code exactly. A code outside the table, such as the "UNREADABLE" that
// SignInCall makes up, becomes Failure.
AuthErrorCode CodeOf(std::string_view code) {
    struct Entry {
        std::string_view service;
        AuthErrorCode code;
    };
    static constexpr Entry kCodes[] = {
        {"INVALID_EMAIL", AuthErrorCode::InvalidEmail},
        {"MISSING_EMAIL", AuthErrorCode::MissingEmail},
        {"MISSING_PASSWORD", AuthErrorCode::MissingPassword},
        {"WEAK_PASSWORD", AuthErrorCode::WeakPassword},
        {"EMAIL_EXISTS", AuthErrorCode::EmailAlreadyInUse},
        {"INVALID_CREDENTIALS", AuthErrorCode::InvalidCredential},
        {"TOO_MANY_ATTEMPTS", AuthErrorCode::TooManyRequests},
        {"INVALID_ID_TOKEN", AuthErrorCode::InvalidUserToken},
        {"INVALID_REFRESH_TOKEN", AuthErrorCode::UserTokenExpired},
        {"USER_NOT_FOUND", AuthErrorCode::UserNotFound},
        {"USER_DISABLED", AuthErrorCode::UserDisabled},
        {"METHOD_NOT_ALLOWED", AuthErrorCode::OperationNotAllowed},
        {"NOT_FOUND", AuthErrorCode::ApiNotAvailable},
        {"NETWORK", AuthErrorCode::NetworkRequestFailed},
    };
    const auto* found = std::find_if(std::begin(kCodes), std::end(kCodes),
                                     [code](const Entry& e) { return e.service == code; });
    return found == std::end(kCodes) ? AuthErrorCode::Failure : found->code;
}

// The other helpers for failures end here, so callers find the same shape each time: a group
// around one error that carries the code.
TaskError AuthFailure(AuthErrorCode code, std::string message) {
    return TaskError::Group(
        TaskError{"CloudAuthException", WithoutColons(std::move(message)), code, {}});
}

TaskError AuthFailure(const ServiceFailure& failure) {
    return AuthFailure(CodeOf(failure.code), failure.message);
}

TaskError NotInitialised() {
    return AuthFailure(AuthErrorCode::ApiNotAvailable, "The account service is not initialised.");
}

TaskError NoUser() {
    return AuthFailure(AuthErrorCode::NoSignedInUser, "No user is signed in.");
}

// Settles a sign-in with the user its session call adopted.
auto SettleWithUser(TaskCompletionSource<UserInfo> source) {
    return [source](CloudAuth& self, std::optional<ServiceFailure> failure) mutable {
        if (failure) {
            source.TrySetError(AuthFailure(*failure));
        } else {
            // The dereference relies on SignInCall, which reports success only after Adopt has
            // stored a session.
            source.TrySetResult(*self.CurrentUser());
        }
    };
}

// Settles a call whose answer carries nothing beyond its success.
auto SettleEmpty(TaskCompletionSource<void> source) {
    return [source](CloudAuth&, const platform::HttpResponse& response) mutable {
        if (Succeeded(response)) {
            source.TrySetResult();
        } else {
            source.TrySetError(AuthFailure(ReadFailure(response)));
        }
    };
}

// A session that the service no longer honours: the user has to sign in again.
bool SessionGone(const ServiceFailure& failure) {
    // Other failures, such as "NETWORK", say nothing about the session, so callers keep the
    // refresh token and can try again.
    return failure.code == "INVALID_REFRESH_TOKEN" || failure.code == "USER_NOT_FOUND" ||
           failure.code == "USER_DISABLED";
}

struct SessionAnswer {
    UserInfo user;
    std::string idToken;
    std::string refreshToken;
    std::int64_t expiresIn = 0;
};

// Accepts an answer only with a user id, both tokens and a positive lifetime, since the session
// cannot be used or renewed without them. The email and display name may be empty.
std::optional<SessionAnswer> ReadSession(std::string_view body) {
    auto answer = platform::ReadJsonRecord(body, [](platform::JsonRecordReader& r) {
        SessionAnswer s;
        s.user.userId = r.String("uid");
        s.user.email = r.String("email");
        s.user.displayName = r.String("displayName");
        s.user.isAnonymous = r.Bool("isAnonymous");
        s.idToken = r.String("idToken");
        s.refreshToken = r.String("refreshToken");
        s.expiresIn = r.Int("expiresIn");
        return s;
    });
    if (!answer || answer->user.userId.empty() || answer->idToken.empty() ||
        answer->refreshToken.empty() || answer->expiresIn <= 0) {
        return std::nullopt;
    }
    return answer;
}

}  // namespace

std::shared_ptr<CloudAuth> CloudAuth::Create(platform::MainThreadQueue& queue,
                                             platform::HttpClient& http,
                                             platform::CredentialStore* credentials,
                                             Options options) {
    std::shared_ptr<CloudAuth> auth(new CloudAuth(queue, http, credentials, std::move(options)));
    std::weak_ptr<CloudAuth> weak = auth;
    // The timer is made here and not in the constructor because a weak pointer needs the finished
    // shared one. Its callback only posts to the queue, so Renew runs where the queue is drained
    // and not in the timer's own context. The queue is captured by reference and has to outlive
    // the timer.
    auth->renewTimer_ = std::make_unique<WakeTimer>([weak, &queue] {
        queue.Post([weak] {
            if (auto self = weak.lock()) {
                self->Renew();
            }
        });
    });
    return auth;
}

CloudAuth::CloudAuth(platform::MainThreadQueue& queue, platform::HttpClient& http,
                     platform::CredentialStore* credentials, Options options)
    : queue_(queue), http_(http), credentials_(credentials), options_(std::move(options)) {}

CloudAuth::~CloudAuth() = default;

// Keeps the sessions of different apps apart: the app name "main" gives "cloud.session.main".
std::string CloudAuth::SessionKey(std::string_view appName) {
    return "cloud.session." + std::string(appName);
}

// Further calls do nothing, so the kept session is restored at most once per object. Without a
// kept token there is nothing to wait for, and sign-ins start at once.
void CloudAuth::Initialise() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    const std::string kept = KeptRefreshToken();
    if (!kept.empty()) {
        Restore(kept);
    }
}

// Returns a copy, and nothing while a kept session is still being restored.
std::optional<UserInfo> CloudAuth::CurrentUser() const {
    if (!session_) {
        return std::nullopt;
    }
    return session_->user;
}

// Posts the body to authUrl with the operation appended as it stands, so the URL has to end with
// its own separator. The handler gets the object as an argument and should not capture it: the
// weak pointer is what lets an answer arrive after destruction.
void CloudAuth::Call(std::string_view operation, const platform::Json& body,
                     std::string_view bearer, AnswerHandler onAnswer) {
    std::weak_ptr<CloudAuth> weak = weak_from_this();
    http_.Send(JsonPost(options_.authUrl + std::string(operation), body, bearer),
               [weak, onAnswer = std::move(onAnswer)](const platform::HttpResponse& response) {
                   if (auto self = weak.lock()) {
                       onAnswer(*self, response);
                   }
               });
}

// Common path of the sign-in operations. An existing session's id token goes along as bearer, an
// empty one otherwise. The handler receives a failure or, once the answer has been adopted,
// nullopt.
void CloudAuth::SignInCall(std::string_view operation, platform::Json body, SessionHandler onDone) {
    const std::string bearer = session_ ? session_->idToken : std::string();
    Call(operation, body, bearer,
         [onDone = std::move(onDone)](CloudAuth& self, const platform::HttpResponse& response) {
             if (!Succeeded(response)) {
                 onDone(self, ReadFailure(response));
                 return;
             }
             // The profile comes from the answer here, as a sign-in may bring another user.
             if (!self.Adopt(response, false)) {
                 onDone(self, ServiceFailure{"UNREADABLE",
                                             "The account service answered "
                                             "something unreadable."});
                 return;
             }
             onDone(self, std::nullopt);
         });
}

// Holds sign-ins back during a restore; otherwise the answer for the kept token could arrive after
// a newer sign-in and replace its session. Outside a restore the action runs inside this call.
void CloudAuth::WhenRestored(std::function<void(CloudAuth&)> action) {
    if (restoring_) {
        afterRestore_.push_back(std::move(action));
    } else {
        action(*this);
    }
}

void CloudAuth::Restore(const std::string& refreshToken) {
    restoring_ = true;
    Call("token", platform::Json{{"refreshToken", refreshToken}}, {},
         [](CloudAuth& self, const platform::HttpResponse& response) {
             // The answer is not adopted, and the session it opened is ended with the fresh tokens
             // it carries.
             if (self.signedOutWhileRestoring_) {
                 // The player signed out before the session came back: end it at the service.
                 if (auto answer = ReadSession(response.body); answer && Succeeded(response)) {
                     self.Call("signOut", platform::Json{{"refreshToken", answer->refreshToken}},
                               answer->idToken, [](CloudAuth&, const platform::HttpResponse&) {});
                 }
             } else if (Succeeded(response) && self.Adopt(response, false)) {
                 self.Log(platform::LogSeverity::Info, "The kept cloud session was restored");
             } else {
                 const ServiceFailure failure = ReadFailure(response);
                 // Only a session that is certainly over loses its kept token. After a network
                 // failure the token stays for the next start.
                 if (SessionGone(failure) && self.credentials_) {
                     self.credentials_->Delete(SessionKey(self.options_.appName));
                 }
                 self.Log(platform::LogSeverity::Warning,
                          "The kept cloud session could not be restored: " + failure.message);
             }
             // Reached on each outcome, since waiting sign-ins would otherwise never run.
             self.FinishRestore();
         });
}

// The flag is cleared first, so an action that calls WhenRestored again runs directly. The list is
// moved out before the loop, so nothing an action does can change what is being iterated. Actions
// run in the order they were asked for.
void CloudAuth::FinishRestore() {
    restoring_ = false;
    auto waiting = std::move(afterRestore_);
    afterRestore_.clear();
    for (auto& action : waiting) {
        action(*this);
    }
}

Task<UserInfo> CloudAuth::PasswordSignIn(std::string_view operation, std::string_view email,
                                         std::string_view password) {
    if (!initialised_) {
        return TaskCompletionSource<UserInfo>::FromError(queue_, NotInitialised());
    }
    TaskCompletionSource<UserInfo> source(queue_);
    platform::Json body{{"email", std::string(email)}, {"password", std::string(password)}};
    // The action may run long after this call returned, so it owns copies of the operation and the
    // credentials and not the caller's views.
    WhenRestored([source, operation = std::string(operation),
                  body = std::move(body)](CloudAuth& self) mutable {
        self.SignInCall(operation, std::move(body), SettleWithUser(source));
    });
    return source.GetTask();
}

Task<UserInfo> CloudAuth::SignInWithEmailAndPasswordAsync(std::string_view email,
                                                          std::string_view password) {
    return PasswordSignIn("signIn", email, password);
}

// Wraps the plain password sign-in and passes its outcome on: result, error or cancellation. A
// call before Initialise also fails through this path, as the inner task already carries the
// error.
Task<SignInResult> CloudAuth::SignInAndRetrieveDataWithEmailCredentialAsync(
    std::string_view email, std::string_view password) {
    TaskCompletionSource<SignInResult> source(queue_);
    SignInWithEmailAndPasswordAsync(email, password)
        .ContinueWithOnMainThread([source](const Task<UserInfo>& signIn) mutable {
            if (signIn.IsCompletedSuccessfully()) {
                source.TrySetResult(SignInResult{signIn.Result(), "password", false});
            } else if (auto error = signIn.Error()) {
                source.TrySetError(*error);
            } else {
                source.TrySetCanceled();
            }
        });
    return source.GetTask();
}

Task<UserInfo> CloudAuth::SignInAnonymouslyAsync() {
    if (!initialised_) {
        return TaskCompletionSource<UserInfo>::FromError(queue_, NotInitialised());
    }
    TaskCompletionSource<UserInfo> source(queue_);
    WhenRestored([source](CloudAuth& self) mutable {
        // An anonymous session is reused without a request, so repeated calls yield the same user.
        // The check sits inside the action because a restore may just have brought that session
        // back.
        if (self.session_ && self.session_->user.isAnonymous) {
            source.TrySetResult(self.session_->user);
            return;
        }
        platform::Json body = platform::Json::object();
        // Tells the service which session came before: the current one or, after a restore that
        // failed for lack of a network, the token still in the store.
        if (const std::string kept = self.KeptRefreshToken(); !kept.empty()) {
            body["refreshToken"] = kept;
        }
        self.SignInCall("signInAnonymously", std::move(body), SettleWithUser(source));
    });
    return source.GetTask();
}

Task<UserInfo> CloudAuth::CreateUserWithEmailAndPasswordAsync(std::string_view email,
                                                              std::string_view password) {
    return PasswordSignIn("signUp", email, password);
}

Task<void> CloudAuth::SendPasswordResetEmailAsync(std::string_view email) {
    if (!initialised_) {
        return TaskCompletionSource<void>::FromError(queue_, NotInitialised());
    }
    TaskCompletionSource<void> source(queue_);
    // Needs no session and so does not wait for a restore.
    Call("sendPasswordReset", platform::Json{{"email", std::string(email)}}, {},
         SettleEmpty(source));
    return source.GetTask();
}

Task<void> CloudAuth::UpdateUserProfileAsync(platform::cloud::UserProfile profile) {
    if (!initialised_) {
        return TaskCompletionSource<void>::FromError(queue_, NotInitialised());
    }
    if (!session_) {
        return TaskCompletionSource<void>::FromError(queue_, NoUser());
    }
    // Without a name there is nothing to change, so the task succeeds without a request.
    if (!profile.displayName) {
        return TaskCompletionSource<void>::FromResult(queue_);
    }
    // The app reports the new name before the service has confirmed it.
    session_->user.displayName = *profile.displayName;
    TaskCompletionSource<void> source(queue_);
    Call("updateProfile", platform::Json{{"displayName", *profile.displayName}}, session_->idToken,
         SettleEmpty(source));
    return source.GetTask();
}

// Before renewAt the token in memory is returned without a request. After it, or when forced, the
// caller waits for a renewal; callers that arrive while one is running share its result.
Task<std::string> CloudAuth::TokenAsync(bool forceRefresh) {
    if (!initialised_) {
        return TaskCompletionSource<std::string>::FromError(queue_, NotInitialised());
    }
    if (!session_) {
        return TaskCompletionSource<std::string>::FromError(queue_, NoUser());
    }
    if (!forceRefresh && Clock::now() < session_->renewAt) {
        return TaskCompletionSource<std::string>::FromResult(queue_, session_->idToken);
    }
    TaskCompletionSource<std::string> source(queue_);
    // Queued before Renew, which returns at once when a renewal is already running; that renewal's
    // EndRenewal then settles this waiter too.
    tokenWaiters_.push_back(source);
    Renew();
    return source.GetTask();
}

// Runs from the timer and from TokenAsync, with at most one request in flight. The answer is
// handled in four ways: the session changed meanwhile, a new token, a session that is over, or a
// failure that is tried again later.
void CloudAuth::Renew() {
    if (renewing_ || !session_) {
        return;
    }
    renewing_ = true;
    // Remembered to recognise an answer for a session that is no longer current: sent at
    // generation 4, followed by a sign-out that makes it 5, the answer is not adopted.
    const std::uint64_t generation = sessionGeneration_;
    Call("token", platform::Json{{"refreshToken", session_->refreshToken}}, {},
         [generation](CloudAuth& self, const platform::HttpResponse& response) {
             // Cleared before the waiters are settled, so one that asks for a token again can
             // start a new renewal.
             self.renewing_ = false;
             if (generation != self.sessionGeneration_) {
                 // Signed out or replaced meanwhile: the waiters get the new session's token.
                 self.EndRenewal(self.session_ ? std::nullopt
                                               : std::optional<ServiceFailure>(ServiceFailure{
                                                     "NO_USER", "No user is signed in."}));
                 return;
             }
             if (Succeeded(response) && self.Adopt(response, true)) {
                 self.EndRenewal(std::nullopt);
                 return;
             }
             const ServiceFailure failure = ReadFailure(response);
             if (SessionGone(failure)) {
                 self.Log(platform::LogSeverity::Warning,
                          "The cloud session has ended: " + failure.message);
                 // Dropped before EndRenewal, which then finds no session and tells the waiters
                 // that no user is signed in.
                 self.DropSession();
             } else {
                 // The session stays in place meanwhile, although the present waiters get the
                 // failure.
                 self.renewTimer_->Schedule(Clock::now() + kRenewRetry);
             }
             self.EndRenewal(failure);
         });
}

// Settles the waiting token requests. Without a failure a session has to exist, as its id token is
// the result. The list is moved out first, so a request added while these are settled waits for
// the next renewal.
void CloudAuth::EndRenewal(const std::optional<ServiceFailure>& failure) {
    auto waiters = std::move(tokenWaiters_);
    tokenWaiters_.clear();
    for (auto& waiter : waiters) {
        if (!failure) {
            waiter.TrySetResult(session_->idToken);
        } else if (failure->code == "NO_USER" || !session_) {
            waiter.TrySetError(NoUser());
        } else {
            waiter.TrySetError(AuthFailure(*failure));
        }
    }
}

// Takes the session in the answer as the current one, or returns false and changes nothing if it
// is unreadable. With keepProfile, used by renewals, the same user's profile in memory survives,
// including a display name the service has not confirmed yet.
bool CloudAuth::Adopt(const platform::HttpResponse& response, bool keepProfile) {
    auto answer = ReadSession(response.body);
    if (!answer) {
        return false;
    }
    // Has to be worked out before session_ is replaced. Without an earlier session it is false, so
    // a first sign-in counts as a change of user.
    const bool sameUser = session_ && session_->user.userId == answer->user.userId;
    Session next;
    next.user = keepProfile && sameUser ? session_->user : answer->user;
    next.idToken = std::move(answer->idToken);
    next.refreshToken = std::move(answer->refreshToken);
    const auto lifetime = std::chrono::seconds(answer->expiresIn);
    // A lifetime of 3600 s is renewed after 3300 s. With 400 s the full margin would leave only
    // 100 s, so half the lifetime applies and the renewal comes after 200 s.
    next.renewAt = Clock::now() + lifetime - std::min<Clock::duration>(kRenewMargin, lifetime / 2);
    session_ = std::move(next);
    // A renewed token for the same user is still the same session to a request in flight.
    if (!sameUser) {
        ++sessionGeneration_;
    }
    tokens_->Set(session_->idToken);
    Keep(session_->refreshToken);
    renewTimer_->Schedule(session_->renewAt);
    // Token listeners hear of each adopted session, state listeners only when the user changed.
    Notify(!sameUser);
    return true;
}

// Forgets the session on the device without a request to the service. The timer is cancelled and
// the kept token deleted, so neither a renewal nor the next start brings the session back.
void CloudAuth::DropSession() {
    if (!session_) {
        return;
    }
    session_.reset();
    ++sessionGeneration_;
    tokens_->Set({});
    renewTimer_->Cancel();
    if (credentials_) {
        credentials_->Delete(SessionKey(options_.appName));
    }
    Notify(true);
}

void CloudAuth::SignOut() {
    if (restoring_) {
        // There is no session to drop yet. The flag makes the pending answer in Restore end the
        // session, while sign-ins already waiting still run afterwards.
        signedOutWhileRestoring_ = true;
        if (credentials_) {
            credentials_->Delete(SessionKey(options_.appName));
        }
        return;
    }
    if (!initialised_ || !session_) {
        // Nothing to revoke yet, but a session kept from an earlier run must not sign the
        // player back in after they signed out (a reset while the service is unreachable).
        if (credentials_) {
            credentials_->Delete(SessionKey(options_.appName));
        }
        return;
    }
    // The service revokes the session (and retires an anonymous account); the device forgets it
    // at once, whatever the answer.
    Call("signOut", platform::Json{{"refreshToken", session_->refreshToken}}, session_->idToken,
         [](CloudAuth&, const platform::HttpResponse&) {});
    // Comes after the request, which takes both tokens from the session.
    DropSession();
}

// Covers only the live session; unlike KeptRefreshToken it does not look in the credential store.
std::string CloudAuth::SessionRefreshToken() const {
    return session_ ? session_->refreshToken : std::string();
}

// Signs in with a token the caller holds, through the same "token" operation as Restore, but a
// failure goes to the task and leaves the kept token alone.
Task<UserInfo> CloudAuth::SignInWithRefreshTokenAsync(std::string_view refreshToken) {
    if (!initialised_) {
        return TaskCompletionSource<UserInfo>::FromError(queue_, NotInitialised());
    }
    TaskCompletionSource<UserInfo> source(queue_);
    WhenRestored([source, token = std::string(refreshToken)](CloudAuth& self) mutable {
        self.SignInCall("token", platform::Json{{"refreshToken", token}}, SettleWithUser(source));
    });
    return source.GetTask();
}

void CloudAuth::RevokeRefreshToken(std::string_view refreshToken) {
    // The current session's own token is left alone here, as ending that session is the work of
    // SignOut.
    if (!initialised_ || refreshToken.empty() ||
        (session_ && session_->refreshToken == refreshToken)) {
        return;
    }
    // The service ends a session only for its own bearer, so the token is exchanged first; the
    // exchanged session is never adopted.
    Call("token", platform::Json{{"refreshToken", std::string(refreshToken)}}, {},
         [](CloudAuth& self, const platform::HttpResponse& response) {
             auto answer = ReadSession(response.body);
             if (!Succeeded(response) || !answer) {
                 return;
             }
             // Uses the refresh token from the answer and not the one passed in, so that it
             // belongs with the bearer.
             self.Call("signOut", platform::Json{{"refreshToken", answer->refreshToken}},
                       answer->idToken, [](CloudAuth&, const platform::HttpResponse&) {});
         });
}

// A missing or failing store does not fail the sign-in: the session goes on in memory and only the
// next start is affected.
void CloudAuth::Keep(const std::string& refreshToken) {
    if (credentials_ && !credentials_->Put(SessionKey(options_.appName), refreshToken)) {
        Log(platform::LogSeverity::Warning,
            "The cloud session could not be kept; the next start signs in anew");
    }
}

// The live session comes first; the store matters only while there is none.
std::string CloudAuth::KeptRefreshToken() const {
    if (session_) {
        return session_->refreshToken;
    }
    if (!credentials_) {
        return {};
    }
    return credentials_->Get(SessionKey(options_.appName)).value_or(std::string());
}

// Posts one call per listener and runs none inside the change itself. Each call looks its id up
// again, so a listener removed before delivery is not called. Handlers see the state at delivery:
// after a quick sign-out and sign-in, both notifications may find the new user.
void CloudAuth::Notify(bool stateChanged) {
    std::weak_ptr<CloudAuth> weak = weak_from_this();
    const auto post = [&](const std::map<platform::cloud::ListenerId, Notification>& listeners,
                          bool state) {
        for (const auto& entry : listeners) {
            queue_.Post([weak, id = entry.first, state] {
                auto self = weak.lock();
                if (!self) {
                    return;
                }
                const auto& current = state ? self->stateListeners_ : self->tokenListeners_;
                if (auto it = current.find(id); it != current.end()) {
                    // A copy: the handler may remove itself.
                    const Notification handler = it->second;
                    handler(*self);
                }
            });
        }
    };
    if (stateChanged) {
        post(stateListeners_, true);
    }
    post(tokenListeners_, false);
}

// Both kinds of listener draw their ids from one counter, so an id from one list never matches an
// entry in the other. Removing an unknown id does nothing.
platform::cloud::ListenerId CloudAuth::AddStateChangedListener(Notification handler) {
    stateListeners_.emplace(++lastListenerId_, std::move(handler));
    return lastListenerId_;
}

void CloudAuth::RemoveStateChangedListener(platform::cloud::ListenerId id) {
    stateListeners_.erase(id);
}

platform::cloud::ListenerId CloudAuth::AddIdTokenChangedListener(Notification handler) {
    tokenListeners_.emplace(++lastListenerId_, std::move(handler));
    return lastListenerId_;
}

void CloudAuth::RemoveIdTokenChangedListener(platform::cloud::ListenerId id) {
    tokenListeners_.erase(id);
}

void CloudAuth::Log(platform::LogSeverity severity, std::string_view text) const {
    if (options_.logger) {
        options_.logger(severity, text);
    }
}

}  // namespace backends::cloud
