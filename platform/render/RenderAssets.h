#pragma once
// Materials and meshes as assets: Resources/<path>.material.json and Resources/<path>.mesh.json
// hold the fields of a Material or a Mesh (see their Reflect), loaded by Resources::Load and
// named by asset references such as a renderer's m_materials.

namespace Engine
{

void RegisterRenderAssets();

} // namespace Engine
