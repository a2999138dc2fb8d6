#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Mesh.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <cstdint>
#include <vector>

namespace engine {

class Material;
class Object;

enum class ShadowCasting { Off, On, TwoSided, ShadowsOnly };

// What every renderer has: enabled (the component's flag), materials, shadows, world bounds
// and a property block. Nothing is drawn.
//
// Materials: the shared list holds assets or any material made at run time; assigning one is
// sharing it (two renderers given one material both see its changes). GetMaterial() and
// Materials() make the renderer its own copy of each shared material on first access
// ("Name (Instance)") and put it in the shared list in place of the original; later accesses
// return that copy. Assigning a material to a slot gives up the slot's copy (the copy itself
// stays valid).
class Renderer : public Component {
public:
    // Content values.
    std::vector<Asset<Material>> materials;
    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;
    int32_t sortingOrder = 0;

    Renderer();
    ~Renderer() override;

    size_t MaterialCount() const { return materials.size(); }
    // Slot 0, or null without materials.
    Material* SharedMaterial() const;
    // Replaces slot 0 (or adds it to an empty list).
    void SetSharedMaterial(Material* material);
    std::vector<Material*> SharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& list);

    // This renderer's own copy of slot 0, made on first access; null without materials.
    Material* GetMaterial();
    // Like SetSharedMaterial.
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // Own copies of every slot.
    std::vector<Material*> Materials();
    // Whether slot `index` holds this renderer's own copy.
    bool HasOwnCopy(size_t index) const;

    bool CastsShadows() const { return shadowCasting != ShadowCasting::Off; }
    void SetShadowCasting(ShadowCasting mode) { shadowCasting = mode; }
    bool ReceivesShadows() const { return receiveShadows; }
    void SetReceiveShadows(bool receive) { receiveShadows = receive; }

    // The local bounds through the object's local-to-world matrix, as an axis-aligned box.
    Bounds WorldBounds() const;
    // In the object's space: the mesh's bounds, the sprite's rectangle; a point otherwise.
    virtual Bounds LocalBounds() const { return {}; }
    virtual bool IsParticleSystemRenderer() const { return false; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Copies the block out (an empty block when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }

    // Set by the static-batching combine: the root its mesh was combined under, or null.
    Object* StaticBatchRoot() const;
    bool IsStaticBatched() const { return StaticBatchRoot() != nullptr; }
    void MarkStaticBatched(Object& root);

    // The object-space box of `local` through `matrix`, as an axis-aligned box.
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

private:
    Material* OwnCopy(size_t index);

    std::vector<Material*> ownCopies_; // per slot: the copy this renderer made, or null
    MaterialPropertyBlock block_;
    Ref<Object> batchRoot_;
};

// Draws the mesh of the mesh filter on its object.
class MeshRenderer : public Renderer {
public:
    Bounds LocalBounds() const override;
};

// A mesh deformed by bones; headless, so its bounds are the mesh's (or the set local bounds).
class SkinnedMeshRenderer : public Renderer {
public:
    Asset<Mesh> mesh;
    bool useLocalBounds = false;
    Bounds localBounds;

    Mesh* SharedMesh() const { return mesh.Get(); }
    void SetSharedMesh(Mesh* value) { mesh = Asset<Mesh>(value, ""); }
    Bounds LocalBounds() const override;
};

// The renderer of the particle system on its object.
class ParticleSystemRenderer : public Renderer {
public:
    bool IsParticleSystemRenderer() const override { return true; }
};

// A trail behind its moving object: a time, an emitting flag and a clear call as state.
class TrailRenderer : public Renderer {
public:
    float time = 5;        // seconds a point lives, >= 0
    bool emitting = true;
    float startWidth = 1;
    float endWidth = 1;

    bool IsEmitting() const { return emitting; }
    void SetEmitting(bool value) { emitting = value; }
    // Forgets the trail drawn so far (counted, for tests).
    void Clear() { ++clears_; }
    int ClearCount() const { return clears_; }

private:
    int clears_ = 0;
};

} // namespace engine
