// Component lookup on an object, then up its parents.

#include "support/TestWorld.h"

#include "framework/gameplay/Math/GameObjectExtensions.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace
{
using MWGameplay::GameObjectExtensions;

// Empty on purpose: the test only looks at which object carries it.
class Marker : public Engine::Behaviour
{
};

class GameObjectExtensionsTest : public Squad::Testing::TestWorld
{
};

TEST_F(GameObjectExtensionsTest, FindsItsOwnComponentElseTheNearestParents)
{
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Engine::GameObject* middle = Engine::GameObject::Create("Middle");
    Engine::GameObject* leaf = Engine::GameObject::Create("Leaf");
    middle->GetTransform()->SetParent(root->GetTransform());
    leaf->GetTransform()->SetParent(middle->GetTransform());
    // Markers are added from the root down, so each new one is nearer to the leaf and must take
    // over from the last. Adding them from the leaf up would give the same answer every time and
    // hide a wrong search order.
    Marker* onRoot = root->AddComponent<Marker>();
    // The middle object has no marker yet, so the search has to go up two levels.
    EXPECT_EQ(GameObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(leaf), onRoot);

    Marker* onMiddle = middle->AddComponent<Marker>();
    EXPECT_EQ(GameObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(leaf), onMiddle);
    Marker* onLeaf = leaf->AddComponent<Marker>();
    EXPECT_EQ(GameObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(leaf), onLeaf);

    Engine::GameObject* loner = Engine::GameObject::Create("Loner");
    // With no marker and no parent the search ends in null, and a null object gives null as well.
    EXPECT_EQ(GameObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(loner), nullptr);
    EXPECT_EQ(GameObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(nullptr), nullptr);
}

} // namespace
