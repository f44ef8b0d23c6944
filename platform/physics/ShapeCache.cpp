/*
 * Hands out shared Bullet shapes for boxes, spheres and capsules. Each factory method packs a kind
 * and its sizes into a key and gives Find a callback that builds the shape; Find runs it only when
 * no living shape has that key. The table holds weak pointers, so ownership stays with the callers
 * and a shape dies with its last user.
 */
#include "platform/physics/ShapeCache.h"

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <unordered_map>

namespace Engine
{

namespace
{
enum class Kind : int32_t
{
    BOX,
    SPHERE,
    CAPSULE_X,
    CAPSULE_Y,
    CAPSULE_Z,
};

struct Key
{
    Kind kind;
    float a;
    float b;
    float c;

    bool operator==(const Key& other) const = default;
};

struct KeyHash
{
    size_t operator()(const Key& key) const
    {
        uint32_t words[4];
        std::memcpy(words, &key, sizeof(words));
        size_t hash = 1469598103934665603ull;
        for (uint32_t word : words)
            hash = (hash ^ word) * 1099511628211ull;
        return hash;
    }
};
// The hash reads the key as four raw words; padding bytes would let equal keys hash differently.
static_assert(sizeof(Key) == 4 * sizeof(uint32_t));

using Entries = std::unordered_map<Key, std::weak_ptr<btCollisionShape>, KeyHash>;

Entries& Cache()
{
    static Entries* entries = new Entries(); // shapes may be released during static destruction
    return *entries;
}

template <class Make> std::shared_ptr<btCollisionShape> Find(const Key& key, Make&& make)
{
    Entries& cache = Cache();
    // A new key inserts an empty weak pointer here, so lock fails alike for unknown and expired
    // shapes.
    std::weak_ptr<btCollisionShape>& entry = cache[key];
    if (std::shared_ptr<btCollisionShape> shape = entry.lock())
        return shape;
    std::shared_ptr<btCollisionShape> shape(make());
    entry = shape;
    // Forget shapes nobody uses any more, now and then, so that the table stays small.
    static size_t nextSweep = 64;
    if (cache.size() >= nextSweep)
    {
        std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
        // If 40 of 64 entries are still live, the next sweep waits for 80 entries; the moving
        // limit spreads the cost of scanning over many insertions.
        nextSweep = std::max<size_t>(64, cache.size() * 2);
    }
    return shape;
}
} // namespace

std::shared_ptr<btCollisionShape> ShapeCache::Box(const Vector3& halfExtents)
{
    return Find(Key{Kind::BOX, halfExtents.x, halfExtents.y, halfExtents.z},
                [&] { return new btBoxShape(btVector3(halfExtents.x, halfExtents.y, halfExtents.z)); });
}

std::shared_ptr<btCollisionShape> ShapeCache::Sphere(float radius)
{
    return Find(Key{Kind::SPHERE, radius, 0.0f, 0.0f}, [&] { return new btSphereShape(radius); });
}

std::shared_ptr<btCollisionShape> ShapeCache::Capsule(int32_t axis, float radius, float cylinder)
{
    // Any axis other than 0 or 2 becomes Y.
    const Kind kind = axis == 0 ? Kind::CAPSULE_X : axis == 2 ? Kind::CAPSULE_Z : Kind::CAPSULE_Y;
    return Find(Key{kind, radius, cylinder, 0.0f},
                [&]() -> btCollisionShape*
                {
                    switch (kind)
                    {
                    case Kind::CAPSULE_X:
                        return new btCapsuleShapeX(radius, cylinder);
                    case Kind::CAPSULE_Z:
                        return new btCapsuleShapeZ(radius, cylinder);
                    default:
                        return new btCapsuleShape(radius, cylinder);
                    }
                });
}

size_t ShapeCache::LiveCount()
{
    size_t live = 0;
    // Expired entries linger until a sweep, so the table's size could overcount.
    for (const auto& entry : Cache())
        live += entry.second.expired() ? 0 : 1;
    return live;
}

} // namespace Engine
