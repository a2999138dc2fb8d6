#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

using namespace engine;

// What a scene gives the UI by name (sprites, materials, textures, the canvas camera) must
// reach the components, and survive a copy the way every other field does.
TEST(CoreContent, AssetsAndCameraComeFromContentAndSurviveACopy) {
    EngineSettings settings;
    settings.assets = FIXTURES_DIR "/ui/core";
    Engine engine(settings);
    Scenes::LoadImmediate("scenes/Hud.json");

    Canvas& canvas = *FindFirst<Canvas>();
    EXPECT_EQ(canvas.WorldCamera(), FindFirst<Camera>());
    Object& star = *canvas.Owner().FindChild("Star");
    Image& image = *star.GetComponent<Image>();
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->NativeSize(), Vector2(32, 16));
    ASSERT_NE(image.GetMaterial(), nullptr);
    EXPECT_EQ(image.GetMaterial()->ShaderName(), "UI/Default");
    RawImage& photo = *canvas.Owner().FindChild("Photo")->GetComponent<RawImage>();
    ASSERT_NE(photo.GetTexture(), nullptr);
    EXPECT_EQ(photo.GetTexture()->Width(), 64);

    // A sprite set from code is a field too, so a copy keeps it.
    Sprite* other = Sprite::New("Other", photo.GetTexture(), engine::Rect(0, 0, 8, 8));
    image.SetSprite(other);
    Object& copy = Spawn(star, &canvas.Owner());
    EXPECT_EQ(copy.GetComponent<Image>()->GetSprite(), other);
    EXPECT_EQ(copy.GetComponent<Image>()->GetMaterial(), image.GetMaterial());
}
