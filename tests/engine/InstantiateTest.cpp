/*
 * Checks that Instantiate copies an object with its children and components, and that the copy's
 * hooks run inside the call that makes it active. Row carries two handles and some plain values,
 * so the first test can tell what is redirected into the copy from what is taken over as it is.
 * The second test uses a recorder to see the order of hooks for an active template.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Runtime.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// A row template: holds a handle to its own child label and one to something outside.
struct Row : engine::Cloneable<Row> {
    engine::Handle<engine::GameObject> label;
    engine::Handle<engine::GameObject> outside;
    int value = 0;
    // A plain pointer, so template and copy write to the same vector; it must be set before Wake
    // runs.
    std::vector<std::string>* journal = nullptr;

    // Works on the copy's own handles: one to an object inside the copied tree comes back pointing
    // to its counterpart in the copy, one to an object outside comes back unchanged.
    void RemapReferences(const engine::CopyMap& map) override {
        label = map.Remap(label);
        outside = map.Remap(outside);
    }
    void Wake() override { journal->push_back("wake " + std::to_string(value)); }
};

TEST(Instantiate, CopiesTheTreeRemapsInsideReferencesAndWakesInsideTheCall) {
    Frames frames;
    std::vector<std::string> journal;
    auto& content = frames.runtime.Scenes().CreateObject("Content");
    auto& outside = frames.runtime.Scenes().CreateObject("Lobby");
    auto& templ = frames.runtime.Scenes().CreateObject("MatchItem");
    // Must come before Row is added: on an active object Row would wake at once and use a journal
    // pointer that is still null.
    templ.SetActive(false);
    templ.Transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    auto& label = templ.CreateChild("Name");
    auto& row = templ.AddComponent<Row>();
    row.label = label.GetHandle();
    row.outside = outside.GetHandle();
    row.value = 7;
    row.journal = &journal;

    auto& copy = engine::Instantiate(templ, &content);
    // The copy takes over the template's inactive state, so its Wake waits for SetActive below.
    EXPECT_FALSE(copy.ActiveSelf());
    copy.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("wake 7"));

    auto* copied = copy.GetComponent<Row>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy.Parent(), &content);
    EXPECT_EQ(copied->label.Get(), copy.FindChild("Name"));
    EXPECT_NE(copied->label.Get(), &label);
    EXPECT_EQ(copied->outside.Get(), &outside);
    EXPECT_FLOAT_EQ(copy.Transform().LocalScale().x, 0.5f);
}

TEST(Instantiate, AnActiveTemplateCopyWakesAndBecomesActiveBeforeTheCallReturns) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    struct Popup : engine::Cloneable<Popup, Recorder> {
        using Cloneable::Cloneable;
    };
    auto& templ = frames.runtime.Scenes().CreateObject("PopupErrorMessage");
    templ.SetActive(false);
    templ.AddComponent<Popup>(journal, "Popup").recordUpdates = false;
    templ.SetActive(true);
    // Drops the template's own Wake and BecameActive. No frame is stepped after this, so the
    // entries expected below can only come from inside Instantiate.
    journal->clear();
    engine::Instantiate(templ);
    EXPECT_THAT(*journal, ElementsAre("Popup.Wake", "Popup.BecameActive"));
}

}  // namespace
}  // namespace enginetest
