/*
 * Checks the arithmetic of transforms in a hierarchy: composing a child's world position from its
 * parents, solving for a local position from a world one, and counting writes. The tests set
 * values on objects of a runtime that is never stepped, so results must be right as soon as a
 * value is written.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace enginetest {
namespace {

constexpr float kNear = 1e-4f;

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

TEST(Transform, WorldPositionComposesScaleRotationAndTranslationOfTheParents) {
    engine::Runtime runtime(1);
    auto& parent = runtime.Scenes().CreateObject("Parent");
    parent.Transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    parent.Transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    auto& child = parent.CreateChild("Child");
    child.Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // Scale comes first, then rotation, then translation: (1, 0, 0) grows to (2, 0, 0), turns by
    // 90 degrees to (0, 2, 0), and moves to (10, 2, 0).
    ExpectNear(child.Transform().Position(), {10.0f, 2.0f, 0.0f});
    ExpectNear(child.Transform().LossyScale(), {2.0f, 2.0f, 1.0f});
    ExpectNear(child.Transform().EulerAngles(), {0.0f, 0.0f, 90.0f});
}

TEST(Transform, SetPositionFindsTheLocalPositionThatLandsThere) {
    engine::Runtime runtime(1);
    auto& parent = runtime.Scenes().CreateObject("Parent");
    parent.Transform().SetLocalPosition({-3.0f, 4.0f, 1.0f});
    // Unequal scales together with a rotation make the order of the inverse steps matter; with
    // equal scales a wrong order would go unnoticed.
    parent.Transform().SetLocalScale({0.5f, 4.0f, 1.0f});
    parent.Transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    auto& child = parent.CreateChild("Child");
    child.Transform().SetPosition({7.0f, -2.0f, 5.0f});
    ExpectNear(child.Transform().Position(), {7.0f, -2.0f, 5.0f});
    ExpectNear(parent.Transform().InverseTransformPoint(child.Transform().Position()),
               child.Transform().LocalPosition());
}

TEST(Transform, SetPositionUnderAParentScaledFlatLandsInItsPlane) {
    engine::Runtime runtime(1);
    auto& card = runtime.Scenes().CreateObject("Card");
    card.Transform().SetLocalPosition({2.0f, 1.0f, 0.0f});
    // The zero depth scale cannot be inverted, so a plain division would spoil the result. Width
    // and height must still land where asked.
    card.Transform().SetLocalScale({0.7f, 0.7f, 0.0f});
    card.Transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    auto& tab = card.CreateChild("Back");
    tab.Transform().SetPosition({2.5f, 1.8f, 0.0f});
    const engine::Vector3 landed = tab.Transform().Position();
    EXPECT_NEAR(landed.x, 2.5f, kNear);
    EXPECT_NEAR(landed.y, 1.8f, kNear);
}

TEST(Transform, ARotationAboutTheVerticalAxisSquashesWidth) {
    engine::Runtime runtime(1);
    auto& spinner = runtime.Scenes().CreateObject("Spinner");
    spinner.Transform().SetLocalEulerAngles({0.0f, 60.0f, 0.0f});
    // Seen from the front, the width shrinks by the cosine of 60 degrees, which is 0.5, while a
    // point on the axis itself stays in place.
    EXPECT_NEAR(spinner.Transform().TransformPoint({1.0f, 0.0f, 0.0f}).x, 0.5f, kNear);
    EXPECT_NEAR(spinner.Transform().TransformPoint({0.0f, 1.0f, 0.0f}).y, 1.0f, kNear);
}

TEST(Transform, EveryWriteGrowsTheVersion) {
    engine::Runtime runtime(1);
    auto& object = runtime.Scenes().CreateObject("Object");
    const auto before = object.Transform().Version();
    object.Transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    object.Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // The count grows by exactly one for each write, so a stored version reveals whether the
    // transform has been written since.
    EXPECT_EQ(object.Transform().Version(), before + 2);
}

}  // namespace
}  // namespace enginetest
