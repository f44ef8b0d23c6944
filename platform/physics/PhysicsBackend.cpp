#include "platform/physics/PhysicsBackend.h"

namespace Engine
{

namespace
{
// Bullet's pools, sized so that a busy stage (thousands of bodies and shots) stays inside them
// instead of falling back to the heap every step.
constexpr int MANIFOLD_POOL_SIZE = 8192;
constexpr int ALGORITHM_POOL_SIZE = 8192;

btDefaultCollisionConstructionInfo CollisionPools()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = MANIFOLD_POOL_SIZE;
    info.m_defaultMaxCollisionAlgorithmPoolSize = ALGORITHM_POOL_SIZE;
    return info;
}

// Wakes the sleeping dynamic bodies whose boxes meet a box.
class SleeperWaker final : public btDbvt::ICollide
{
public:
    void Process(const btDbvtNode* leaf) override
    {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!object->isStaticOrKinematicObject() && !object->isActive())
            object->activate();
    }
};
} // namespace

PhysicsBackend::PhysicsBackend()
    : m_configuration(CollisionPools()), m_dispatcher(&m_configuration),
      m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration)
{
    m_world.getPairCache()->setOverlapFilterCallback(&m_filter);
    // Static colliders sleep; the ones that move get their boxes updated when they do.
    m_world.setForceUpdateAllAabbs(false);
    // With thousands of moving proxies (shots), finding new pairs tree against tree once per
    // step is cheaper than once per moved proxy.
    m_broadphase.m_deferedcollide = true;
    // Shots against boxes are the most common pair: Bullet's closed-form sphere-box test
    // instead of the general iterative one it uses by default.
    m_boxSphere.m_swapped = true;
    m_dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &m_sphereBox);
    m_dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &m_boxSphere);
}

void PhysicsBackend::WakeBodiesAround(const btCollisionObject& object)
{
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy)
        return;
    SleeperWaker waker;
    const btDbvtVolume box = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    for (btDbvt& tree : m_broadphase.m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, box, m_queryStack, waker);
}

} // namespace Engine
