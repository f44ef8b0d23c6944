/*
 * Loads the counter template, copies it and keeps the copy through scene changes; every successful
 * call makes another copy.
 */
#include "game/UI/FpsOverlay.h"

#include "platform/assets/Resources.h"
#include "platform/scene/World.h"

#include <string>

Engine::GameObject* FpsOverlay::Show()
{
    Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>(std::string(TEMPLATE_PATH));
    if (!original)
        return nullptr; // the loader has said why
    Engine::GameObject* overlay = Engine::Instantiate(original);
    Engine::DontDestroyOnLoad(overlay);
    return overlay;
}
