/*
 * Runs player accounts and push messaging on top of the cloud services and reports outcomes as
 * events on the online bus. StartUpFirebase leads to InitializeFirebase, which hooks the
 * listeners; until that has succeeded, requests to sign in, create an account or reset a password
 * are turned down with a notification. Listeners post their work to the main thread queue, and
 * answers to requests are handled in main-thread continuations. The auth listener and the
 * completion handlers share isSignedIn_, so whichever comes first announces the sign-in. A
 * remembered account is an email in the preferences plus a session token in the credential store.
 */
#include "online/FirebaseAuthController.h"

#include <chrono>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/events/CloudEvents.h"
#include "foundation/events/InboxEvents.h"
#include "online/AuthErrorText.h"
#include "online/AuthenticationSignOutAdapter.h"
#include "online/LogMasking.h"
#include "online/OnlineBus.h"
#include "platform/CredentialStore.h"
#include "platform/DeviceServices.h"
#include "platform/Json.h"
#include "platform/cloud/CloudServices.h"

namespace Marrowgate::Controllers::FirebaseControllers {

namespace {

using namespace EventManagement::GameEvents;
using platform::cloud::AuthErrorCode;
using platform::cloud::Task;
using platform::cloud::TaskStatus;
using platform::cloud::UserInfo;

constexpr std::string_view kEmail = "Email";
constexpr std::string_view kLegacyPassword = "Password";
constexpr std::chrono::milliseconds kCreateUserWait{100};

platform::cloud::CloudServices* Services(engine::Runtime& runtime) {
    return runtime.Find<platform::cloud::CloudServices>();
}

// A remembered session the service refused for good (not one it could not be asked about).
bool SessionRefused(const std::optional<platform::cloud::TaskError>& error) {
    // No error at all, as a canceled task may have, does not count as a refusal, so the stored
    // session is kept.
    if (!error) {
        return false;
    }
    // One inner error showing that the service could not be reached is enough to keep the session,
    // whatever the others say.
    for (const auto& inner : error->FlattenedInner()) {
        if (inner.authError == AuthErrorCode::NetworkRequestFailed ||
            inner.authError == AuthErrorCode::ApiNotAvailable) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Empty before set-up, after the hooks are taken down, and while nobody is signed in.
std::string FirebaseAuthController::UserID() const {
    if (!auth_) {
        return {};
    }
    const auto user = auth_->CurrentUser();
    return user ? user->userId : std::string();
}

void FirebaseAuthController::KeptWake() {
    engine::Runtime& runtime = GetRuntime();
    // The main menu reaches this controller only through the adapter registered here; Destroyed
    // takes it out again.
    runtime.Set<Marrowgate::UI::AuthenticationSignOut>(
        std::make_unique<AuthenticationSignOutAdapter>(
            engine::Handle<FirebaseAuthController>(this)));
    isSignedIn_ = false;
    messagingRegistrationToken_.clear();
    MigrateLegacyPassword();
}

void FirebaseAuthController::Destroyed() {
    *alive_ = false;
    // Comes first because taking the listeners off needs the auth and messaging objects, which
    // Unhook then releases.
    Unhook();
    engine::Runtime& runtime = GetRuntime();
    const auto* adapter = dynamic_cast<const AuthenticationSignOutAdapter*>(
        runtime.Find<Marrowgate::UI::AuthenticationSignOut>());
    // The adapter is removed only if it serves this controller or one that has gone. If a newer
    // controller has registered its own in the meantime, that one stays.
    if (adapter != nullptr && (adapter->Serves(this) || adapter->Serves(nullptr))) {
        runtime.Remove<Marrowgate::UI::AuthenticationSignOut>();
    }
}

// Takes a password left in the preferences into memory, and only when an email is stored beside
// it. The stored copy is deleted in both cases and the deletion saved at once;
// SignInWithRememberedAccount later uses the value in memory.
void FirebaseAuthController::MigrateLegacyPassword() {
    platform::PreferencesStore& preferences = OnlineBus::Preferences(GetRuntime());
    if (!preferences.HasKey(kLegacyPassword)) {
        return;
    }
    if (!preferences.GetString(kEmail).empty()) {
        legacyPassword_ = preferences.GetString(kLegacyPassword);
    }
    preferences.DeleteKey(kLegacyPassword);
    preferences.Save();
}

void FirebaseAuthController::StartUpFirebase() {
    engine::Runtime& runtime = GetRuntime();
    runtime.Log().Info("Starting up Firebase Auth");
    auto* services = Services(runtime);
    if (services == nullptr) {
        // Missing services take the same route as a failed check, so the failure is recorded and
        // logged in one place.
        InitializeFirebase(platform::cloud::DependencyStatus::UnavailableMissing);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    services->CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [this, alive](const Task<platform::cloud::DependencyStatus>& task) {
            if (alive.expired()) {
                return;
            }
            // Result() is read only from a task that succeeded; a canceled or faulted check counts
            // as UnavailableOther.
            InitializeFirebase(task.IsCompletedSuccessfully()
                                   ? task.Result()
                                   : platform::cloud::DependencyStatus::UnavailableOther);
        });
}

void FirebaseAuthController::InitializeFirebase(platform::cloud::DependencyStatus status) {
    engine::Runtime& runtime = GetRuntime();
    dependencyStatus_ = status;
    if (status != platform::cloud::DependencyStatus::Available) {
        startUpFailed_ = true;
        runtime.Log().Error("Could not resolve all Firebase dependencies: " +
                            std::string(platform::cloud::DependencyStatusName(status)));
        return;
    }
    // A second successful start stops here; going on would hook the listeners twice and handle
    // each notification double.
    if (setUp_) {
        return;
    }
    auto* services = Services(runtime);
    DebugLog("Setting up Firebase Auth");
    auth_ = services->DefaultAuth();
    HookAuth(auth_);
    HookMessaging();
    // The second auth object is optional. Failing to create it is only logged, and set-up carries
    // on with the default one.
    if (otherAuthOptions.Complete()) {
        otherAuth_ = services->CreateAuth(otherAuthOptions, "Secondary");
        if (otherAuth_) {
            HookAuth(otherAuth_);
        } else {
            DebugLog("ERROR: Failed to initialize secondary authentication object.");
        }
    }
    // Set before the state is reported, so a handler reacting to the events below already gets
    // past RequireSetUp.
    setUp_ = true;
    // A user kept from an earlier run may have been restored before the hooks were in place;
    // it is reported now, as a fresh sign-in would be.
    AuthStateChanged(auth_.get());
    // Raised last: for a restored user, the listening and signed-in events have gone out before
    // this one.
    OnlineBus::Raise(runtime, FirebaseInitializedEvent());
}

void FirebaseAuthController::HookAuth(const std::shared_ptr<platform::cloud::Auth>& auth) {
    if (!auth) {
        return;
    }
    // The queue is fetched now, so that the listener, on whatever thread it fires, only has to
    // post. The handler itself then runs from the main queue.
    platform::MainThreadQueue* queue = &GetRuntime().MainQueue();
    std::weak_ptr<bool> alive = alive_;
    const platform::cloud::Auth* sender = auth.get();
    const auto state = auth->AddStateChangedListener([this, queue, alive, sender](const auto&) {
        queue->Post([this, alive, sender] {
            if (!alive.expired()) {
                AuthStateChanged(sender);
            }
        });
    });
    const auto token = auth->AddIdTokenChangedListener([this, queue, alive, sender](const auto&) {
        queue->Post([this, alive, sender] {
            if (!alive.expired()) {
                IdTokenChanged(sender);
            }
        });
    });
    // Both registrations are filed under the auth object's address, the state listener first and
    // the token listener second; Unhook relies on that order to remove each with the matching
    // call.
    authHooks_[sender] = {state, token};
}

void FirebaseAuthController::HookMessaging() {
    auto* services = Services(GetRuntime());
    messaging_ = services->PushMessaging();
    // Messaging is optional: without it there is no device token and no topic, but signing in
    // still works.
    if (!messaging_) {
        return;
    }
    platform::MainThreadQueue* queue = &GetRuntime().MainQueue();
    std::weak_ptr<bool> alive = alive_;
    tokenHook_ = messaging_->AddTokenReceivedListener([this, queue, alive](const std::string& t) {
        // The token is captured by value, since the listener's reference need not be valid by the
        // time the queue runs this.
        queue->Post([this, alive, t] {
            if (!alive.expired()) {
                TokenReceived(t);
            }
        });
    });
    messageHook_ = messaging_->AddMessageReceivedListener(
        [this, queue, alive](const platform::cloud::PushMessageEvent& event) {
            queue->Post([this, alive, event] {
                if (!alive.expired()) {
                    MessageReceived(event);
                }
            });
        });
    // Builds a continuation that carries its own copy of the operation name, so the two requests
    // below share the logging and can still be told apart.
    const auto logged = [this, alive](std::string operation) {
        return [this, alive, operation](const Task<void>& task) {
            if (!alive.expired()) {
                LogTaskCompletion(task.Status(), task.Error(), operation);
            }
        };
    };
    messaging_->SubscribeAsync(topic).ContinueWithOnMainThread(logged("SubscribeAsync"));
    messaging_->RequestPermissionAsync().ContinueWithOnMainThread(logged("RequestPermissionAsync"));
}

void FirebaseAuthController::Unhook() {
    const auto unhook = [this](const std::shared_ptr<platform::cloud::Auth>& auth) {
        if (!auth) {
            return;
        }
        // The map is keyed by raw pointer, so the entry has to be looked up and erased while the
        // auth object is still held.
        if (auto it = authHooks_.find(auth.get()); it != authHooks_.end()) {
            auth->RemoveStateChangedListener(it->second.first);
            auth->RemoveIdTokenChangedListener(it->second.second);
            authHooks_.erase(it);
        }
    };
    unhook(auth_);
    unhook(otherAuth_);
    if (messaging_) {
        messaging_->RemoveTokenReceivedListener(tokenHook_);
        messaging_->RemoveMessageReceivedListener(messageHook_);
        messaging_.reset();
    }
    // Released after the listeners are off. Nulling these pointers also makes a second Unhook do
    // nothing, and makes RequireSetUp fail although setUp_ stays true.
    auth_.reset();
    otherAuth_.reset();
}

void FirebaseAuthController::AuthStateChanged(const platform::cloud::Auth* sender) {
    engine::Runtime& runtime = GetRuntime();
    // The sender by its app name only: a user or token object never goes into the log.
    DebugLog("State Changed: " +
             platform::ToJsonText(platform::Json{
                 {"sender", sender == nullptr ? std::string() : sender->AppName()}}));
    // Notifications from the secondary auth object end here: they are logged but never change the
    // signed-in state.
    if (sender == nullptr || sender != auth_.get()) {
        return;
    }
    // A reference into the map, so assigning to it below updates the user remembered for this app.
    // The first notification finds an empty entry.
    std::optional<UserInfo>& last = userByAuth_[sender->AppName()];
    const std::optional<UserInfo> current = sender->CurrentUser();
    // Users are compared by id alone. Going from nobody to "a", from "a" to "b" or from "a" to
    // nobody is a change; "a" reported again is not, and raises no events.
    const bool changed = current.has_value() != last.has_value() ||
                         (current && last && current->userId != last->userId);
    if (changed) {
        // Logged before the entry is overwritten, because the id of the user who left is held
        // nowhere else here.
        if (!current && last) {
            DebugLog("Signed out " + last->userId);
        }
        last = current;
        if (current) {
            DebugLog("AuthStateChanged Signed in " + current->userId);
            displayName_ = current->displayName;
            if (!current->userId.empty()) {
                OnlineBus::Raise(runtime, StartListeningEvent(current->userId));
            }
            // A completion handler may have announced this sign-in already; the flag keeps
            // SignedInEvent from going out twice. The listening event above does not depend on it
            // and follows every change of user.
            if (!isSignedIn_) {
                isSignedIn_ = true;
                OnlineBus::Raise(runtime, SignedInEvent());
                RaiseDeviceIdIfKnown();
            }
        }
    }
    if (auto* services = Services(runtime)) {
        const auto options = services->DefaultAppOptions();
        DebugLog("FirebaseAuthController: " + options.appId + ", " + options.databaseUrl);
    }
}

void FirebaseAuthController::IdTokenChanged(const platform::cloud::Auth* sender) {
    if (sender == nullptr || sender != auth_.get() || !auth_->CurrentUser()) {
        return;
    }
    // Done before the check for a running fetch, so a changed session is stored even while an
    // earlier fetch is pending.
    KeepRememberedSessionFresh();
    // One fetch at a time: if fetching caused another token notification, the handler would
    // otherwise start fetch after fetch.
    if (fetchingToken_) {
        return;
    }
    fetchingToken_ = true;
    std::weak_ptr<bool> alive = alive_;
    // The token itself is neither logged nor kept here.
    auth_->TokenAsync(false).ContinueWithOnMainThread([this, alive](const Task<std::string>&) {
        if (!alive.expired()) {
            fetchingToken_ = false;
        }
    });
}

// Replaces the stored session token with the current one, but never creates an entry. The user
// must be signed in under the remembered email, not anonymously, and a session must already be
// stored. After ForgetAccount the email is gone, so a late notification cannot bring the account
// back.
void FirebaseAuthController::KeepRememberedSessionFresh() {
    engine::Runtime& runtime = GetRuntime();
    auto* credentials = runtime.Find<platform::CredentialStore>();
    const auto user = auth_->CurrentUser();
    const std::string remembered = OnlineBus::Preferences(runtime).GetString(kEmail);
    if (credentials == nullptr || !user || user->isAnonymous || remembered.empty() ||
        user->email != remembered || !credentials->Get(kRememberedSessionKey)) {
        return;
    }
    const std::string token = auth_->SessionRefreshToken();
    // An empty token means there is nothing to store, and the earlier one is kept.
    if (!token.empty()) {
        credentials->Put(kRememberedSessionKey, token);
    }
}

// The token may arrive before or after signing in. It is raised at once and also kept, so that
// later sign-ins can raise it again through RaiseDeviceIdIfKnown.
void FirebaseAuthController::TokenReceived(const std::string& token) {
    messagingRegistrationToken_ = token;
    OnlineBus::Raise(GetRuntime(), SignInWithDeviceIdEvent(token));
}

void FirebaseAuthController::MessageReceived(const platform::cloud::PushMessageEvent& event) {
    if (!event.message) {
        DebugLog("OnMessageReceived: Message is empty");
        return;
    }
    const platform::cloud::PushMessage& message = *event.message;
    std::string data;
    // Joined for the log only: the pairs a=1 and b=2 become "a: 1, b: 2, ".
    for (const auto& [key, value] : message.data) {
        data += key + ": " + value + ", ";
    }
    const std::string title = message.notification ? message.notification->title : std::string();
    const std::string body = message.notification ? message.notification->body : std::string();
    DebugLog("Received a new message from: " + message.from + "\nData: " + data +
             "\nTitle: " + title + "\nBody: " + body);
    const auto type = message.data.find("type");
    DebugLog(
        "Unknown notification type: " + (type == message.data.end() ? std::string() : type->second),
        LogKind::Error);
}

void FirebaseAuthController::RaiseDeviceIdIfKnown() {
    if (!messagingRegistrationToken_.empty()) {
        OnlineBus::Raise(GetRuntime(), SignInWithDeviceIdEvent(messagingRegistrationToken_));
    }
}

bool FirebaseAuthController::RequireSetUp() {
    // Both are checked because setUp_ is not cleared when Unhook releases auth_.
    if (setUp_ && auth_) {
        return true;
    }
    GetRuntime().Log().Warning("Authentication is not set up");
    return false;
}

// Shows the text and then marks the attempt as ended, the counterpart of
// AuthenticationStartedEvent. Account creation and password reset raise no started event, so they
// send the notification alone.
void FirebaseAuthController::FailSignIn(const std::string& text) {
    engine::Runtime& runtime = GetRuntime();
    OnlineBus::Raise(runtime, CreateNotificationEvent(text));
    OnlineBus::Raise(runtime, AuthenticationEndedEvent());
}

void FirebaseAuthController::SigninWithEmailAsync(std::string_view email,
                                                  std::string_view password) {
    if (!RequireSetUp()) {
        FailSignIn(std::string(kAuthenticationErrorText));
        return;
    }
    email_ = std::string(email);
    password_ = std::string(password);
    OnlineBus::Raise(GetRuntime(), AuthenticationStartedEvent());
    DebugLog("Attempting to sign in as " + MaskEmail(email) + "...");
    std::weak_ptr<bool> alive = alive_;
    // Signing in does not remember the account by itself; that takes a separate call to
    // RememberAccount.
    const bool rememberAfter = false;
    if (signInAndFetchProfile) {
        auth_->SignInAndRetrieveDataWithEmailCredentialAsync(email, password)
            .ContinueWithOnMainThread(
                [this, alive](const Task<platform::cloud::SignInResult>& task) {
                    if (!alive.expired()) {
                        password_.clear();
                        LogTaskCompletion(task.Status(), task.Error(), "Sign-in");
                    }
                });
        return;
    }
    auth_->SignInWithEmailAndPasswordAsync(email, password)
        .ContinueWithOnMainThread([this, alive, rememberAfter](const Task<UserInfo>& task) {
            if (!alive.expired()) {
                HandleSignInWithUser(task, false, rememberAfter);
            }
        });
}

void FirebaseAuthController::SigninAnonymouslyAsync() {
    if (!RequireSetUp()) {
        FailSignIn(std::string(kAuthenticationErrorText));
        return;
    }
    DebugLog("Attempting to sign anonymously...");
    std::weak_ptr<bool> alive = alive_;
    auth_->SignInAnonymouslyAsync().ContinueWithOnMainThread(
        [this, alive](const Task<UserInfo>& task) {
            if (!alive.expired()) {
                HandleSignInWithUser(task, false, false);
            }
        });
}

// Common end of the sign-ins that return a user. `remembered` says the attempt used the stored
// session, which may have to be dropped on failure; `rememberAfter` asks for the account to be
// stored on success.
void FirebaseAuthController::HandleSignInWithUser(const Task<UserInfo>& task, bool remembered,
                                                  bool rememberAfter) {
    engine::Runtime& runtime = GetRuntime();
    // Cleared before the outcome is looked at, so that the password goes on failure as well.
    password_.clear();
    if (!LogTaskCompletion(task.Status(), task.Error(), "Sign-in")) {
        // Only a refused session is deleted. After a failure to reach the service it stays, and
        // the next attempt can use it again.
        if (remembered && SessionRefused(task.Error())) {
            if (auto* credentials = runtime.Find<platform::CredentialStore>()) {
                credentials->Delete(kRememberedSessionKey);
            }
        }
        // A canceled task is passed on without an error, which gives the generic text.
        FailSignIn(UserErrorText(task.IsCanceled() ? std::nullopt : task.Error()));
        return;
    }
    // Reached only when LogTaskCompletion returned true, so the task holds a result.
    const UserInfo& user = task.Result();
    // An account made a moment ago may be reported before its name reached the service.
    const std::string name =
        user.displayName.empty() && user.userId == createdUserId_ ? displayName_ : user.displayName;
    DebugLog(name + " signed in");
    RaiseDeviceIdIfKnown();
    if (!name.empty()) {
        OnlineBus::Raise(runtime, SignedInUserEvent(name));
    }
    // Often the auth listener has already announced the user, in which case only the warning is
    // logged and the event is not repeated.
    if (isSignedIn_) {
        runtime.Log().Warning("Already signed in");
    } else {
        isSignedIn_ = true;
        OnlineBus::Raise(runtime, SignedInEvent());
    }
    if (rememberAfter) {
        // The empty password is enough, since RememberAccount stores the current session token.
        RememberAccount(user.email, {});
    }
}

void FirebaseAuthController::CreateUserWithEmailAsync(std::string_view username,
                                                      std::string_view email,
                                                      std::string_view password) {
    engine::Runtime& runtime = GetRuntime();
    if (!RequireSetUp()) {
        OnlineBus::Raise(runtime, CreateNotificationEvent(std::string(kAuthenticationErrorText)));
        return;
    }
    displayName_ = std::string(username);
    email_ = std::string(email);
    password_ = std::string(password);
    DebugLog("Attempting to create user " + MaskEmail(email) + "...");
    std::weak_ptr<bool> alive = alive_;
    auth_->CreateUserWithEmailAndPasswordAsync(email, password)
        .ContinueWithOnMainThread([this, alive](const Task<UserInfo>& task) {
            if (!alive.expired()) {
                HandleUserCreation(task);
            }
        });
    // Holds the main thread for a fixed 100 ms once the request is under way. The wait does not
    // depend on the answer, which still reaches HandleUserCreation through the continuation.
    if (auto* device = runtime.Find<platform::DeviceServices>()) {
        device->BlockMainThread(kCreateUserWait);
    }
}

void FirebaseAuthController::HandleUserCreation(const Task<UserInfo>& task) {
    engine::Runtime& runtime = GetRuntime();
    password_.clear();
    if (!LogTaskCompletion(task.Status(), task.Error(), "User Creation")) {
        OnlineBus::Raise(runtime, CreateNotificationEvent(UserErrorText(
                                      task.IsCanceled() ? std::nullopt : task.Error())));
        return;
    }
    // Lets HandleSignInWithUser recognise this account if the service still reports it without a
    // name.
    createdUserId_ = task.Result().userId;
    auto* services = Services(runtime);
    if (auto analytics = services->UsageAnalytics()) {
        analytics->LogSignUp("email");
    }
    RaiseDeviceIdIfKnown();
    // Creating an account also signs the player in, so the sign-in is announced here unless the
    // listener did so first. SignedUpEvent follows in either case.
    if (!isSignedIn_) {
        isSignedIn_ = true;
        OnlineBus::Raise(runtime, SignedInEvent());
    }
    OnlineBus::Raise(runtime, SignedUpEvent());
    // The profile update applies to the current user, so it needs one. The events above have gone
    // out by now and do not wait for the name to be stored.
    if (!auth_ || !auth_->CurrentUser()) {
        DebugLog("Not signed in, unable to update user profile");
        return;
    }
    DebugLog("Updating user profile");
    std::weak_ptr<bool> alive = alive_;
    platform::cloud::UserProfile profile;
    profile.displayName = displayName_;
    auth_->UpdateUserProfileAsync(std::move(profile))
        .ContinueWithOnMainThread([this, alive](const Task<void>& update) {
            if (!alive.expired()) {
                LogTaskCompletion(update.Status(), update.Error(), "User profile");
            }
        });
}

void FirebaseAuthController::ForgotPasswordAsync(std::string_view email) {
    if (!RequireSetUp()) {
        OnlineBus::Raise(GetRuntime(),
                         CreateNotificationEvent(std::string(kAuthenticationErrorText)));
        return;
    }
    DebugLog("Attempting to send forgot password mail to " + MaskEmail(email) + "...");
    std::weak_ptr<bool> alive = alive_;
    auth_->SendPasswordResetEmailAsync(email).ContinueWithOnMainThread([this, alive](
                                                                           const Task<void>& task) {
        if (alive.expired()) {
            return;
        }
        // Any answer of the service counts as sent, so the popup never tells whether the
        // address has an account; only a request that never got there is reported.
        bool networkFailed = false;
        if (task.IsFaulted() && task.Error()) {
            // The network code may sit on the error itself or on a nested one, so both are
            // checked. An unknown address leaves the flag false and counts as sent.
            const platform::cloud::TaskError error = *task.Error();
            networkFailed = error.authError == platform::cloud::AuthErrorCode::NetworkRequestFailed;
            for (const auto& inner : error.FlattenedInner()) {
                networkFailed =
                    networkFailed ||
                    inner.authError == platform::cloud::AuthErrorCode::NetworkRequestFailed;
            }
        }
        OnlineBus::Raise(GetRuntime(), ForgotResultEvent(networkFailed));
    });
}

// Works before set-up too: the flag is cleared and the remembered account forgotten, and only the
// call to the service is left out.
void FirebaseAuthController::SignOut() {
    isSignedIn_ = false;
    // Forgotten first: a remembered session that is the current one is then ended by the
    // sign-out itself, not exchanged for a fresh one that outlives it.
    ForgetAccount();
    if (setUp_ && auth_) {
        DebugLog("Signing out.");
        auth_->SignOut();
    }
}

// Stores the email in the preferences and the current session token in the credential store;
// HasRememberedAccount needs the email together with a session or a migrated password.
void FirebaseAuthController::RememberAccount(std::string_view email, std::string_view password) {
    static_cast<void>(password);  // the session stands for it; a password is never kept
    engine::Runtime& runtime = GetRuntime();
    platform::PreferencesStore& preferences = OnlineBus::Preferences(runtime);
    preferences.SetString(kEmail, email);
    preferences.Save();
    auto* credentials = runtime.Find<platform::CredentialStore>();
    const std::string token = auth_ ? auth_->SessionRefreshToken() : std::string();
    // Without a store or a token nothing is written and no warning appears; the warning is for a
    // store that rejected the write. The email stays saved either way.
    if (credentials != nullptr && !token.empty() &&
        !credentials->Put(kRememberedSessionKey, token)) {
        runtime.Log().Warning("The account could not be remembered on this device");
    }
}

bool FirebaseAuthController::HasRememberedAccount() const {
    engine::Runtime& runtime = GetRuntime();
    if (OnlineBus::Preferences(runtime).GetString(kEmail).empty()) {
        return false;
    }
    // A password taken over by MigrateLegacyPassword counts as well, until it has been used or the
    // account is forgotten.
    if (legacyPassword_) {
        return true;
    }
    const auto* credentials = runtime.Find<platform::CredentialStore>();
    return credentials != nullptr && credentials->Get(kRememberedSessionKey).has_value();
}

// Tries the migrated password first, then the stored session, and with neither signs in
// anonymously.
void FirebaseAuthController::SignInWithRememberedAccount() {
    engine::Runtime& runtime = GetRuntime();
    const std::string email = OnlineBus::Preferences(runtime).GetString(kEmail);
    if (!RequireSetUp()) {
        FailSignIn(std::string(kAuthenticationErrorText));
        return;
    }
    if (legacyPassword_) {
        // Taken out before the request starts, so it is used once at most. On success the handler
        // is told to remember the account, which replaces the password with a session token; after
        // a failure it is not tried again.
        const std::string password = std::exchange(legacyPassword_, std::nullopt).value();
        email_ = email;
        OnlineBus::Raise(runtime, AuthenticationStartedEvent());
        DebugLog("Attempting to sign in as " + MaskEmail(email) + "...");
        std::weak_ptr<bool> alive = alive_;
        auth_->SignInWithEmailAndPasswordAsync(email, password)
            .ContinueWithOnMainThread([this, alive](const Task<UserInfo>& task) {
                if (!alive.expired()) {
                    HandleSignInWithUser(task, false, true);
                }
            });
        return;
    }
    auto* credentials = runtime.Find<platform::CredentialStore>();
    const auto token = credentials ? credentials->Get(kRememberedSessionKey) : std::nullopt;
    if (!token) {
        SigninAnonymouslyAsync();
        return;
    }
    email_ = email;
    OnlineBus::Raise(runtime, AuthenticationStartedEvent());
    DebugLog("Attempting to sign in as " + MaskEmail(email) + "...");
    std::weak_ptr<bool> alive = alive_;
    auth_->SignInWithRefreshTokenAsync(*token).ContinueWithOnMainThread(
        [this, alive](const Task<UserInfo>& task) {
            if (!alive.expired()) {
                // Marked as remembered, so a session the service refuses is deleted from the
                // store.
                HandleSignInWithUser(task, true, false);
                // Signing in can yield a new refresh token, and the stored one is updated with it.
                // After a failure the checks inside decide, and without a matching user nothing is
                // written.
                KeepRememberedSessionFresh();
            }
        });
}

void FirebaseAuthController::ForgetAccount() {
    engine::Runtime& runtime = GetRuntime();
    platform::PreferencesStore& preferences = OnlineBus::Preferences(runtime);
    // Removing the email comes first, and is enough by itself to make HasRememberedAccount answer
    // false, even without a credential store.
    preferences.DeleteKey(kEmail);
    preferences.Save();
    legacyPassword_.reset();
    auto* credentials = runtime.Find<platform::CredentialStore>();
    if (credentials == nullptr) {
        return;
    }
    // Revoking needs the token's value, so it has to happen before the entry is deleted. Without
    // an auth object the token is only deleted on the device.
    if (const auto token = credentials->Get(kRememberedSessionKey); token && auth_) {
        auth_->RevokeRefreshToken(*token);
    }
    credentials->Delete(kRememberedSessionKey);
}

// Logs how a task ended and returns true only for a completed one. Callers rely on that before
// reading a result; the return value does not depend on whether debug logging is on.
bool FirebaseAuthController::LogTaskCompletion(
    TaskStatus status, const std::optional<platform::cloud::TaskError>& error,
    std::string_view operation) {
    const std::string name(operation);
    switch (status) {
        case TaskStatus::Canceled:
            DebugLog(name + " canceled.");
            return false;
        case TaskStatus::Faulted:
            DebugLog(name + " encounted an error.");
            if (error) {
                // Each nested error gets its own line, prefixed with the name of its auth code
                // when it has one.
                for (const auto& inner : error->FlattenedInner()) {
                    const std::string code =
                        inner.authError ? "AuthError." +
                                              std::string(platform::cloud::AuthErrorCodeName(
                                                  *inner.authError)) +
                                              ": "
                                        : std::string();
                    DebugLog(code + inner.ToString());
                }
            }
            return false;
        case TaskStatus::Completed:
            DebugLog(name + " completed");
            return true;
        case TaskStatus::Pending:
            return false;
    }
    // Covers a status outside the listed values, which counts as not completed.
    return false;
}

void FirebaseAuthController::DebugLog(const std::string& text, LogKind kind) {
    // With the switch off this drops errors and warnings too, so messages that must appear
    // regardless go straight to the runtime's log, as in RequireSetUp.
    if (!isDebugOn) {
        return;
    }
    engine::LogSink& log = GetRuntime().Log();
    switch (kind) {
        case LogKind::Error:
            log.Error(text);
            return;
        case LogKind::Warning:
            log.Warning(text);
            return;
        case LogKind::Log:
            log.Info(text);
            return;
    }
}

}  // namespace Marrowgate::Controllers::FirebaseControllers
