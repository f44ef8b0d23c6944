#pragma once
// Reads a template file (Resources/<path>.template.json: one object, in the format of
// SceneLoader.h) into the template store. Resources calls it; use Resources::Load.

#include "platform/assets/LoadResult.h"

#include <string>

namespace Engine
{

class GameObject;

class TemplateLoader
{
public:
    // Builds the template's hierarchy in World::TemplateScene(); nothing is left behind on an
    // error. Does not log: Resources reports the error where it was asked for.
    static LoadResult Load(const std::string& resourcePath, const std::string& file, GameObject*& root);
};

} // namespace Engine
