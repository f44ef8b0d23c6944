/*
 * Deactivates the whole object, not just this component, during Awake.
 */
#include "framework/gameplay/Behaviours/HiddenOnPlay.h"

#include "platform/scene/GameObject.h"

void HiddenOnPlay::Awake()
{
    GetGameObject()->SetActive(false);
}
