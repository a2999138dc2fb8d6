/*
 * Checks that emoji feedback puts a texture from the matching list on the particle material and
 * restarts the burst. The scene is wired up while its object is inactive, so the widget finds its
 * renderer, material and lists in place when it is activated.
 */
#include "foundation/widgets/EmojiFeedbackWidget.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;
using Pellarin::UI::Widgets::EmojiFeedbackWidget;

namespace {

constexpr double kFrame = 1.0 / 64;

struct Emojis {
    Engine engine;
    Object& object = Inactive("Emoji");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // The renderer shares this material, so tests can read the chosen texture straight from it.
    Material* material = Material::Create("Emoji", "Particles/Alpha");
    EmojiFeedbackWidget* widget = nullptr;
    Texture* happy = Texture::New("Happy", 8, 8);
    Texture* grin = Texture::New("Grin", 8, 8);
    Texture* sad = Texture::New("Sad", 8, 8);

    Emojis() {
        system.main.playOnAwake = false;
        object.AddComponent<ParticleSystemRenderer>().SetSharedMaterial(material);
        widget = &object.AddComponent<EmojiFeedbackWidget>();
        widget->positiveEmojis = {Asset<Texture>(happy, "Happy"), Asset<Texture>(grin, "Grin")};
        widget->negativeEmojis = {Asset<Texture>(sad, "Sad")};
        object.SetActive(true);
    }
    // Allows a member initialiser to start with an inactive object, before the first component is
    // added.
    static Object& Inactive(const char* name) {
        Object& made = Object::Create(name);
        made.SetActive(false);
        return made;
    }
};

} // namespace

TEST(ParticleEmoji, FeedbackSetsTheEmojiAndRestartsTheBurst) {
    Emojis e;
    // The negative list has one entry, so the texture is certain.
    e.widget->PlayNegativeFeedback();
    EXPECT_EQ(e.material->MainTexture(), e.sad);
    EXPECT_TRUE(e.system.IsPlaying());
    for (int i = 0; i < 32; ++i) e.engine.Step(kFrame);
    ASSERT_GT(e.system.ParticleCount(), 0);

    // A new feedback clears the particles of the last one at once.
    e.widget->PlayPositiveFeedback();
    EXPECT_EQ(e.system.ParticleCount(), 0);
    EXPECT_TRUE(e.system.IsPlaying());
    Texture* shown = e.material->MainTexture();
    // Either entry of the positive list is a valid pick, so the test accepts both.
    EXPECT_TRUE(shown == e.happy || shown == e.grin);
}

TEST(ParticleEmoji, EmptyEmojiListIsAnError) {
    Emojis e;
    e.widget->negativeEmojis.clear();
    EXPECT_THROW(e.widget->PlayNegativeFeedback(), ContentError);
    // The error must come before the system is started, or a burst would show without a chosen
    // emoji.
    EXPECT_FALSE(e.system.IsPlaying());
}
