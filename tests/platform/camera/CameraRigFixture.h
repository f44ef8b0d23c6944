/*
 * Base for the camera tests: the Make helpers create and configure objects, inherited frame
 * stepping runs them, and the Shown helpers read the result from the brain's own object. The
 * returned pointers belong to objects of the current world, so they must not be used after Restart
 * or after their object is destroyed.
 */
#pragma once
// A world with helpers to build virtual cameras, targets and a brain in code.

#include "support/TestWorld.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraLensState.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Quat.h"

#include <gtest/gtest.h>

namespace CameraTests
{

using namespace Engine;

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraRigFixture : public Squad::Testing::TestWorld
{
protected:
    // Starts again with an empty world (for runs that compare two timings).
    void Restart()
    {
        // The clock goes back to 0 and is attached again after the reset, so that each run starts
        // from the same time.
        World().Reset();
        m_clock.Set(0.0);
        World().SetClock(&m_clock);
    }

    Transform* MakeTarget(const char* name, const Vector3& position)
    {
        Transform* target = GameObject::Create(name)->GetTransform();
        target->SetPosition(position);
        return target;
    }

    VirtualCamera* MakeCamera(const char* name, const Vector3& position, int32_t priority = 10,
                              float fieldOfView = 60.0f)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* camera = object->AddComponent<VirtualCamera>();
        camera->SetPriority(priority);
        camera->Lens().fieldOfView = fieldOfView;
        return camera;
    }

    // The default is a cut of zero length, so no blend mixes into the result unless a test asks
    // for one.
    CameraBrain* MakeBrain(CameraBlendStyle style = CameraBlendStyle::CUT, float time = 0.0f)
    {
        auto* brain = GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
        brain->SetDefaultBlend(CameraBlendDefinition{style, time});
        return brain;
    }

    // Reads the object's transform, which differs from OutputPose while a listener adds shake.
    static Vector3 Shown(const CameraBrain* brain) { return brain->GetTransform()->Position(); }
    static float ShownFieldOfView(const CameraBrain* brain)
    {
        // The brain's object must carry a CameraLensState, since the lookup result is used
        // directly.
        return brain->GetGameObject()->GetComponent<CameraLensState>()->Lens().fieldOfView;
    }
};

} // namespace CameraTests
