/*
 * Exposes the brush's settings and its list of placed objects to the field reflector, in the order
 * the header declares them. It does no painting and checks no values, so whatever the fields hold
 * is passed on as it stands.
 */
#include "framework/gameplay/Behaviours/PrefabPainter.h"

void PrefabPainter::Reflect(Engine::Fields& fields)
{
    // The base is Component rather than Behaviour, so its Reflect is the one to chain to.
    Component::Reflect(fields);
    // Templates and weights are two independent lists; changing the length of one leaves the other
    // as it was.
    fields.Field("prefabToSpawn", prefabToSpawn);
    fields.Field("randomWeights", randomWeights);
    fields.Field("spawnParent", spawnParent);
    fields.Field("mask", mask);
    fields.Field("layersToCheckContact", layersToCheckContact);
    fields.Field("snapYToSurface", snapYToSurface);
    fields.Field("spawnTime", spawnTime);
    fields.Field("maxSpawnAttempts", maxSpawnAttempts);
    fields.Field("allowOverlap", allowOverlap);
    fields.Field("rotateAlignToSurface", rotateAlignToSurface);
    fields.Field("noContact", noContact);
    fields.Field("spawnOffset", spawnOffset);
    fields.Field("handleColour", handleColour);
    // This and the next two fields are enums, whose names come from the EnumNames tables in the
    // header.
    fields.Field("handleType", handleType);
    fields.Field("spawnOrigin", spawnOrigin);
    fields.Field("rotationDirection", rotationDirection);
    fields.Field("spawnOnEdge", spawnOnEdge);
    fields.Field("physicsOptions", physicsOptions);
    fields.Field("contactOptions", contactOptions);
    fields.Field("editorOptions", editorOptions);
    fields.Field("spawnOptions", spawnOptions);
    fields.Field("rotationOptions", rotationOptions);
    fields.Field("info", info);
    fields.Field("maxIterations", maxIterations);
    fields.Field("size", size);
    fields.Field("sizeIncrease", sizeIncrease);
    fields.Field("density", density);
    fields.Field("randomRotEnabled", randomRotEnabled);
    fields.Field("randomRotEnabledX", randomRotEnabledX);
    fields.Field("randomRotEnabledY", randomRotEnabledY);
    fields.Field("randomRotEnabledZ", randomRotEnabledZ);
    fields.Field("randomRotationX", randomRotationX);
    fields.Field("randomRotationY", randomRotationY);
    fields.Field("randomRotationZ", randomRotationZ);
    // Reflected like the settings, so the placed objects stay listed in the component's data.
    fields.Field("spawnedChildren", spawnedChildren);
}
