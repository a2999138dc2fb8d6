/*
 * Runs the render module against small scenes built in code and against fixture documents on disk.
 * Each test constructs an Engine before touching assets, objects or settings, since that state
 * belongs to the running engine. Quad and MeshObject supply geometry with known numbers, so
 * expected bounds and index lists can be worked out by hand. The tests follow materials from
 * shared assignment to per-renderer copy and destruction, then meshes through combining and static
 * batching, and finally global settings and component creation from JSON.
 */
#include "engine/content/Documents.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCombine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::HasSubstr;

namespace {

// FIXTURES_DIR must expand to a string literal, because it is joined to "/render" at compile time.
// Tests that load nothing from disk use a plain Engine instead.
EngineSettings Fixtures() {
    EngineSettings settings;
    settings.assets = FIXTURES_DIR "/render";
    return settings;
}

// Builds a flat 2 x 2 square in the XZ plane, centred on the origin, with one uv per corner. The
// bounds expected in the tests below come from this size, so changing a corner changes those
// numbers as well.
Mesh* Quad(std::string name) {
    Mesh* mesh = MeshCombine::NewMesh(std::move(name));
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles share the diagonal from corner 0 to corner 2. Both have the same winding, and
    // combining has to preserve this index pattern.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    // The bounds are a stored member, so they are computed after the vertices are set.
    mesh->RecalculateBounds();
    return mesh;
}

// Needs a live Engine. The material may be null: the renderer then still has one slot, which the
// bounds test relies on. The object is reached again through the renderer's Owner().
MeshRenderer& MeshObject(const char* name, Mesh* mesh, Material* material) {
    Object& object = Object::Create(name);
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(material);
    return renderer;
}

} // namespace

// Follows references between descriptors: the sprite and the material both name a texture, and
// both must end up with the very pointer that loading the atlas directly returned.
TEST(RenderAssets, DescriptorsLoadTexturesSpritesAndMaterials) {
    Engine engine(Fixtures());
    Texture* atlas = Resources::Load<Texture>("Textures/Atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), "Textures/Atlas");
    EXPECT_EQ(atlas->Width(), 256);

    Sprite* coin = Resources::Load<Sprite>("Sprites/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "Coin");
    EXPECT_EQ(coin->GetTexture(), atlas);
    EXPECT_EQ(coin->TextureRect(), Rect(16, 0, 64, 32));
    // The native size is that of the sprite's rectangle, 64 x 32, not of the 256-wide texture it
    // is cut from.
    EXPECT_EQ(coin->NativeSize(), Vector2(64, 32));
    EXPECT_EQ(coin->Border(), Vector4(4, 4, 4, 4));

    Material* road = Resources::Load<Material>("Materials/Road");
    ASSERT_NE(road, nullptr);
    EXPECT_TRUE(road->IsAsset());
    EXPECT_EQ(road->ShaderName(), "Standard");
    EXPECT_EQ(road->GetColor(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(road->MainTexture(), atlas);
    EXPECT_EQ(road->GetInt("_Stencil"), 2);
    EXPECT_EQ(road->GetVector("_SpriteRect"), Vector4(0, 0, 1, 1));

    // A sprite renderer's bounds: the rectangle in world units above its bottom pivot.
    Object& object = Object::Create("Coin");
    // Moved off the origin so that the bounds show the object's position was applied.
    object.SetPosition({10, 0, 0});
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite(coin);
    // The 64 x 32 rectangle covers 2 x 1 world units, so 32 pixels make one unit. With the pivot
    // at the bottom edge, the centre lies half the height above the object: y = 0 + 1 / 2 = 0.5.
    EXPECT_EQ(sprite.WorldBounds(), Bounds({10, 0.5f, 0}, {2, 1, 0}));
}

// Loads a list of faulty descriptors and checks that the error names both the file and the faulty
// part, so that a content author can find it.
TEST(RenderAssets, BadDescriptorsFailWithFileAndField) {
    Engine engine(Fixtures());
    // Picks the type to load: asMaterial is tested first, then asSprite, and with both false the
    // path is loaded as a Texture.
    struct Case {
        const char* path;
        bool asMaterial;
        bool asSprite;
        const char* expected;
    };
    const Case cases[] = {
        {"Bad/NegativeTexture", false, false, "width"},
        {"Bad/UnknownTextureField", false, false, "unknown texture member \"depth\""},
        {"Bad/SpriteOutside", false, true, "outside the 256 x 128 texture"},
        {"Bad/SpriteMissingTexture", false, true, "texture"},
        {"Bad/MaterialMissingTexture", true, false, "_MainTex"},
        {"Bad/MaterialUnknownKind", true, false, "unknown property kind \"colour\""},
        {"Bad/MaterialNoShader", true, false, "needs \"shader\""},
    };
    for (const Case& c : cases) {
        // A ContentError is the expected outcome. Another kind of exception is not caught here and
        // fails the test.
        try {
            if (c.asMaterial) Resources::Load<Material>(c.path);
            else if (c.asSprite) Resources::Load<Sprite>(c.path);
            else Resources::Load<Texture>(c.path);
            // Reached when nothing was thrown. ADD_FAILURE does not leave the function, so the
            // remaining cases still run.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.expected)) << c.path;
            // The path in the table has no extension, while the message must give the file name
            // with ".json".
            EXPECT_THAT(error.what(), HasSubstr(std::string(c.path) + ".json")) << c.path;
        }
    }
}

// Sets one property of each of three kinds and reads each through every numeric getter. Kinds that
// do not convert, and names that were never set, give zero instead of an error.
TEST(Materials, PropertiesReadAcrossKindsAndMissingOnesReadZero) {
    Engine engine;
    Material* material = Material::Create("M", "Unlit");
    material->SetInt("_Stencil", 3);
    material->SetFloat("_Cut", -2.75f);
    material->SetColor("_Tint", {1, 0, 0, 1});
    struct Case {
        const char* name;
        float asFloat;
        int asInt;
        Vector4 asVector;
    };
    // Int and float convert into each other, with floats cut toward zero: -2.75 reads as -2, not
    // -3. A colour reads as a vector with the same four components but as 0 through the number
    // getters, and a number reads as a zero vector.
    const Case cases[] = {
        {"_Stencil", 3, 3, {}},
        {"_Cut", -2.75f, -2, {}},
        {"_Tint", 0, 0, {1, 0, 0, 1}},
        {"_Missing", 0, 0, {}},
    };
    // Starts capturing before the reads, so the later check proves that mismatched and missing
    // reads are silent.
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(material->GetFloat(c.name), c.asFloat) << c.name;
        EXPECT_EQ(material->GetInt(c.name), c.asInt) << c.name;
        EXPECT_EQ(material->GetVector(c.name), c.asVector) << c.name;
    }
    EXPECT_EQ(material->GetColor("_Missing"), Color::Clear());
    EXPECT_EQ(material->GetTexture("_Tint"), nullptr);
    EXPECT_FALSE(material->HasProperty("_Missing"));
    EXPECT_TRUE(log.Entries().empty());
    material->SetFloat("_Cut", 1e20f);
    // 1e20 is far beyond the int range, where a plain C++ cast would be undefined. The read is
    // clamped to the largest int.
    EXPECT_EQ(material->GetInt("_Cut"), INT32_MAX);
}

// Walks through the ownership rules of renderer materials in one sequence. The steps build on each
// other: the shared colour set to blue early on is what later copies are compared with.
TEST(Materials, SharedAssignmentsShareAndFirstAccessCopies) {
    Engine engine;
    Material* shared = Material::Create("Body", "Toon");
    shared->SetColor("_Color", Color::Red());
    Mesh* quad = Quad("Quad");
    MeshRenderer& a = MeshObject("A", quad, shared);
    MeshRenderer& b = MeshObject("B", quad, shared);

    // Shared: one change shows on both.
    shared->SetColor("_Color", Color::Blue());
    EXPECT_EQ(a.SharedMaterial()->GetColor(), Color::Blue());
    EXPECT_EQ(b.SharedMaterial(), shared);

    // First access copies; later accesses return the same copy.
    Material* own = a.GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Body (Instance)");
    EXPECT_EQ(own->GetColor(), Color::Blue());
    EXPECT_FALSE(own->IsAsset());
    EXPECT_EQ(a.GetMaterial(), own);
    EXPECT_EQ(a.SharedMaterial(), own);
    EXPECT_TRUE(a.HasOwnCopy(0));
    // Painting the copy green must leave the shared material blue, and with it everything B shows.
    own->SetColor(Color::Green());
    EXPECT_EQ(shared->GetColor(), Color::Blue());
    EXPECT_EQ(b.SharedMaterial()->GetColor(), Color::Blue());

    // Assigning gives the copy up: the next access copies the new material.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.HasOwnCopy(0));
    EXPECT_NE(a.GetMaterial(), own);

    // Several slots: every one is copied once.
    Material* second = Material::Create("Trim", "Toon");
    // Gives B two slots in one call. The vector from the first Materials() call is kept, so the
    // second call can be shown to return the same pointers and not fresh copies.
    b.SetSharedMaterials({shared, second});
    EXPECT_EQ(b.MaterialCount(), 2u);
    const std::vector<Material*> copies = b.Materials();
    EXPECT_EQ(copies[1]->Name(), "Trim (Instance)");
    EXPECT_EQ(b.Materials(), copies);

    // A destroyed copy stays a valid pointer but refuses use; assets cannot be destroyed.
    Material* copy = Material::CreateCopy(*shared);
    // Destroying twice is deliberate: the second call must do nothing harmful. The pointer may
    // still be asked IsDestroyed(), but reading a property or copying from it throws.
    Material::Destroy(copy);
    Material::Destroy(copy);
    EXPECT_TRUE(copy->IsDestroyed());
    EXPECT_THROW(copy->GetColor(), ReferenceError);
    EXPECT_THROW(Material::CreateCopy(*copy), ReferenceError);

    // Copying properties keeps the target's own others.
    Material* target = Material::Create("T", "Toon");
    target->SetFloat("_Keep", 1);
    // Merges instead of replacing: _Color arrives from the shared material, while _Keep, which the
    // source does not have, survives.
    target->CopyPropertiesFrom(*shared);
    EXPECT_EQ(target->GetColor(), Color::Blue());
    EXPECT_EQ(target->GetFloat("_Keep"), 1);
}

TEST(Materials, AssetsCannotBeDestroyed) {
    Engine engine(Fixtures());
    Material* road = Resources::Load<Material>("Materials/Road");
    // Created after the load, so the single entry counted below comes from Destroy.
    LogCapture log;
    // For an asset this logs a message and leaves the material usable. It does not throw.
    Material::Destroy(road);
    EXPECT_FALSE(road->IsDestroyed());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_THAT(log.Entries()[0].message, HasSubstr("is an asset"));
}

// Covers world bounds under scale and rotation, an empty material slot, the shadow flags and
// property blocks, all on one renderer.
TEST(Renderers, BoundsShadowsAndPropertyBlocks) {
    Engine engine;
    MeshRenderer& renderer = MeshObject("Floor", Quad("Quad"), nullptr);
    Object& object = renderer.Owner();
    object.SetPosition({5, 1, 0});
    object.SetLocalScale({2, 1, 3});
    // The 2 x 0 x 2 quad scaled by (2, 1, 3) becomes 4 x 0 x 6, centred on the object's position.
    EXPECT_EQ(renderer.WorldBounds(), Bounds({5, 1, 0}, {4, 0, 6}));
    // A quarter turn about Y swaps the X and Z extents, 4 x 6 becoming 6 x 4. The rotation is
    // computed in floating point, hence the tolerance.
    object.SetEulerAngles({0, 90, 0});
    const Bounds turned = renderer.WorldBounds();
    EXPECT_NEAR(turned.Size().x, 6, 1e-4f);
    EXPECT_NEAR(turned.Size().z, 4, 1e-4f);
    // A null material still counts as a slot, and GetMaterial returns null for it because there is
    // nothing to copy.
    EXPECT_EQ(renderer.MaterialCount(), 1u);
    EXPECT_EQ(renderer.GetMaterial(), nullptr);
    EXPECT_FALSE(renderer.IsParticleSystemRenderer());

    renderer.SetShadowCasting(ShadowCasting::Off);
    renderer.SetReceiveShadows(false);
    EXPECT_FALSE(renderer.CastsShadows());
    EXPECT_FALSE(renderer.ReceivesShadows());

    MaterialPropertyBlock block;
    EXPECT_FALSE(renderer.HasPropertyBlock());
    block.SetColor("_Color", Color::Yellow());
    block.SetFloat("_Offset", 0.5f);
    renderer.SetPropertyBlock(block);
    // Read back into a second, empty block, so the values can only have come from the renderer.
    MaterialPropertyBlock read;
    renderer.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::Yellow());
    EXPECT_EQ(read.GetFloat("_Offset"), 0.5f);
    EXPECT_EQ(read.GetInt("_Missing"), 0);
}

// Combines two moved quads into one mesh, then swaps in a replacement and destroys the first, as a
// caller rebuilding a combined mesh would.
TEST(MeshCombines, CombineEntriesAndDestroyTheReplacedMesh) {
    Engine engine;
    Mesh* quad = Quad("Quad");
    Mesh* first = MeshCombine::NewMesh("Combined");
    MeshCombine::Combine(*first, {{quad, Matrix4x4::TRS({10, 0, 0}, Quaternion::Identity(), Vector3::One())},
                                  {quad, Matrix4x4::TRS({-10, 0, 0}, Quaternion::Identity(), Vector3::One())}});
    EXPECT_EQ(first->vertices.size(), 8u);
    // The second quad's indices are shifted by the 4 vertices already written: 0, 2, 1 becomes 4,
    // 6, 5.
    EXPECT_EQ(first->triangles, (std::vector<int32_t>{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}));
    EXPECT_EQ(first->uvs.size(), 8u);
    // The quads span x from 9 to 11 and from -11 to -9, so together they are 22 wide and still
    // centred on 0.
    EXPECT_EQ(first->bounds, Bounds({0, 0, 0}, {22, 0, 2}));
    // A mesh cannot be its own source, since it would be read while it is being rewritten.
    EXPECT_THROW(MeshCombine::Combine(*first, {{first, Matrix4x4::Identity()}}), ArgumentError);

    Mesh* replacement = MeshCombine::NewMesh("Combined");
    MeshCombine::Combine(*replacement, {{quad, Matrix4x4::Identity()}});
    // Frees the vertex data but leaves the pointer usable for IsDestroyed. The replacement holds
    // its own vertices and is not affected.
    MeshCombine::DestroyMesh(first);
    EXPECT_TRUE(MeshCombine::IsDestroyed(first));
    EXPECT_TRUE(first->vertices.empty());
    EXPECT_EQ(replacement->vertices.size(), 4u);
}

// Three renderers with two materials must give two batches, listed in the order in which the
// materials first appear among the objects.
TEST(MeshCombines, StaticBatchingGroupsByMaterialUnderTheRoot) {
    Engine engine;
    Material* stone = Material::Create("Stone", "Standard");
    Material* wood = Material::Create("Wood", "Standard");
    Mesh* quad = Quad("Quad");
    MeshRenderer& a = MeshObject("A", quad, stone);
    MeshRenderer& b = MeshObject("B", quad, wood);
    MeshRenderer& c = MeshObject("C", quad, stone);
    c.Owner().SetPosition({0, 0, 10});
    Object& bare = Object::Create("Bare");
    Object& root = Object::Create("Root");
    root.SetPosition({0, 0, 5});

    // An object without a renderer and a null pointer are passed on purpose. Both are skipped
    // without an error.
    const auto batches = StaticBatching::Combine({&a.Owner(), &b.Owner(), &c.Owner(), &bare, nullptr}, root);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].material, stone);
    EXPECT_EQ(batches[0].sources, (std::vector<Object*>{&a.Owner(), &c.Owner()}));
    EXPECT_EQ(batches[0].mesh->name, "Combined mesh for material Stone");
    // In the root's space: the quads at z = 0 and 10 sit at -5 and +5.
    EXPECT_EQ(batches[0].mesh->bounds, Bounds({0, 0, 0}, {2, 0, 12}));
    EXPECT_EQ(batches[1].sources, (std::vector<Object*>{&b.Owner()}));
    EXPECT_EQ(a.StaticBatchRoot(), &root);
    EXPECT_TRUE(c.IsStaticBatched());
    EXPECT_EQ(StaticBatching::Batches(root).size(), 2u);
    EXPECT_TRUE(StaticBatching::Batches(bare).empty());
    // The batches go with their root: nothing is found for it once it is destroyed.
    root.DestroyImmediate();
    // B was batched under the destroyed root and can still be combined under another one.
    EXPECT_EQ(StaticBatching::Combine({&b.Owner()}, bare).size(), 1u);
    EXPECT_EQ(StaticBatching::Batches(bare).size(), 1u);
}

// Settings live as long as their engine. The inner block ends the first engine before the next is
// constructed, and the second must start from the defaults.
TEST(RenderSettings, FogSkyboxAndQualityAreEngineState) {
    {
        Engine engine;
        EXPECT_FALSE(RenderSettings::Fog());
        EXPECT_TRUE(QualitySettings::Shadows());
        RenderSettings::SetFog(true);
        RenderSettings::SetFogStartDistance(50);
        RenderSettings::SetFogEndDistance(150);
        Material* sky = Material::Create("Sky", "Skybox/Gradient");
        RenderSettings::SetSkybox(sky);
        QualitySettings::SetShadows(false);
        EXPECT_EQ(RenderSettings::FogEndDistance(), 150);
        EXPECT_EQ(RenderSettings::Skybox(), sky);
        EXPECT_FALSE(QualitySettings::Shadows());
        // Distances have to be finite: infinity is refused with an exception.
        EXPECT_THROW(RenderSettings::SetFogEndDistance(INFINITY), ArgumentError);
    }
    Engine next;
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_TRUE(QualitySettings::Shadows());
}

// Builds an object from JSON that names component types by their registered names and assets by
// path, the way content files do.
TEST(Renderers, ContentNamesRegisteredTypesAndAssets) {
    Engine engine(Fixtures());
    const JsonDocument document = JsonDocument::Parse(
        R"({"name": "Coin", "components": [
            {"type": "Engine.SpriteRenderer", "fields": {"sprite": "Sprites/Coin", "materials": ["Materials/Road"],
                                                           "shadowCasting": "Off"}},
            {"type": "Engine.Light", "fields": {"type": "Point", "intensity": 2}},
            {"type": "Engine.Camera", "fields": {"fieldOfView": 40, "orthographic": true}}]})",
        JsonSyntax::Strict);
    // Two steps: BuildObject turns the JSON into an object, and Place puts it into the world. The
    // light and camera entries must get through here as well, or the test fails with an exception.
    Object& object = detail::World::Get().Place(detail::BuildObject(document.Root(), "inline.json"), nullptr, nullptr);
    auto* sprite = object.GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // Comparing pointers shows that the path in the field led to the same loaded asset, not to a
    // second copy.
    EXPECT_EQ(sprite->GetSprite(), Resources::Load<Sprite>("Sprites/Coin"));
    EXPECT_EQ(sprite->SharedMaterial(), Resources::Load<Material>("Materials/Road"));
    EXPECT_FALSE(sprite->CastsShadows());
    // Asking for the base class finds the derived sprite renderer.
    EXPECT_NE(object.GetComponent<Renderer>(), nullptr);
}
