/*
 * Checks the helpers that change the draw order of a single object although its material is
 * shared. At start a helper gives its renderer a copy of the material with the new queue, and the
 * copy keeps the same texture object, so paint uploaded later still shows. SetRenderQueue also
 * hands that texture to a widget, while the particle variant does the same copying for a particle
 * renderer. The copy belongs to the helper and must go when the helper or its object goes. Helpers
 * work during the first frame, so their fields are set before Frames(1).
 */
#include "game/screens/set_render_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "game/game_fixture.h"
#include "game/game_types.h"
#include "game/screens/set_render_queue_particles.h"
#include "ui/particle_system.h"
#include "ui/ui_texture.h"

namespace zd {
namespace {

// Two quads drawn with one shared nail material, and a texture widget to show the canvas on.
class SetRenderQueueTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameTypes();
        canvas = std::make_shared<Texture>(4, 4);
        // Queue 3000 is the starting order; tests use other values for the copies, so a change
        // that leaks into the shared material shows up as something other than 3000.
        shared = std::make_shared<Material>("nail", std::set<std::string>{"_MainTex"}, 3000);
        shared->SetMainTexture(canvas);
        nail = Quad("nail");
        other = Quad("other");
        widget = GameObject::Create("nailTex")->AddComponent<UITexture>();
    }
    MeshRenderer* Quad(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<MeshFilter>()->mesh = Mesh::Quad(10, 10);
        auto* r = o->AddComponent<MeshRenderer>();
        r->material = shared;
        return r;
    }
    // Adds the helper to the renderer's own object. Without the widget, nailTex stays unset, which
    // the helper reports as an error but which does not stop the copy.
    SetRenderQueue* Helper(MeshRenderer* on, int queue, bool withWidget = true) {
        auto* s = on->gameObject()->AddComponent<SetRenderQueue>();
        s->renderQueue = queue;
        if (withWidget) s->nailTex = Ref<UITexture>(widget);
        return s;
    }

    TexturePtr canvas;
    MaterialPtr shared;
    MeshRenderer* nail = nullptr;
    MeshRenderer* other = nullptr;
    UITexture* widget = nullptr;
};

TEST_F(SetRenderQueueTest, OnlyItsOwnObjectGetsTheNewDrawOrder) {
    SetRenderQueue* s = Helper(nail, 3100);
    Frames(1);
    ASSERT_NE(nail->material, nullptr);
    EXPECT_NE(nail->material, shared);
    EXPECT_EQ(nail->material, s->materialCopy());
    EXPECT_EQ(nail->material->renderQueue(), 3100);
    EXPECT_EQ(shared->renderQueue(), 3000);
    // The second quad still holds the shared material, so the new order did not spread to it.
    EXPECT_EQ(other->material, shared);
    // The copy draws the same texture object as the shared material.
    EXPECT_EQ(nail->material->mainTexture(), canvas);
}

TEST_F(SetRenderQueueTest, TheWidgetShowsTheTextureObjectItselfAndFollowsItsUploads) {
    Helper(nail, 3100);
    Frames(1);
    EXPECT_EQ(widget->mainTexture.get(), canvas.get());
    const std::vector<uint8_t> white(4 * 4 * 4, 0xFF);
    // 4 x 4 pixels of 4 bytes, 64 in all. The upload goes to the original canvas and is read back
    // through the widget, which works only if both hold the same object.
    canvas->LoadRawTextureData(white.data(), white.size());
    EXPECT_EQ(widget->mainTexture->GetPixel32(2, 2), (Color32{255, 255, 255, 255}));

    // The painter binds a new canvas to the material; reassigning shows that one.
    auto next = std::make_shared<Texture>(8, 8);
    nail->material->SetMainTexture(next);
    // Called by its registered name, so this also checks that the method is registered. Until it
    // runs, the widget has no reason to know about the new canvas.
    TypeRegistry::Get().Call(*nail->GetComponent<SetRenderQueue>(), "ReassignNailTexture");
    EXPECT_EQ(widget->mainTexture, next);
}

TEST_F(SetRenderQueueTest, DestroyingTheObjectOrTheHelperDestroysTheCopy) {
    Helper(nail, 3100);
    SetRenderQueue* second = Helper(other, 3200, false);
    Frames(1);
    // Weak pointers watch the copies without owning them; a shared pointer here would keep them
    // alive and the checks below could not pass.
    std::weak_ptr<Material> firstCopy = nail->material;
    std::weak_ptr<Material> secondCopy = other->material;

    Scene::Current().Destroy(nail->gameObject());
    Frames(1);
    EXPECT_TRUE(firstCopy.expired());

    // Only the helper goes this time. Its renderer lives on, so the helper has to take the copy
    // off it, or the renderer would keep the copy alive.
    Scene::Current().Destroy(second);
    Frames(1);
    EXPECT_TRUE(secondCopy.expired());
    EXPECT_EQ(other->material, nullptr);  // its renderer no longer holds the copy
    EXPECT_EQ(shared->renderQueue(), 3000);
}

TEST_F(SetRenderQueueTest, MissingWidgetOrRendererIsLoggedAtThatStep) {
    Helper(nail, 3100, false);
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SetRenderQueue.start: nailTex is not set on 'nail'"));
    EXPECT_EQ(nail->material->renderQueue(), 3100);  // the copy is made all the same

    Log::Clear();
    // The widget is given a texture first, so that the null found below proves the helper cleared
    // it.
    widget->mainTexture = canvas;
    GameObject* bare = GameObject::Create("bare");
    auto* s = bare->AddComponent<SetRenderQueue>();
    s->nailTex = Ref<UITexture>(widget);
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SetRenderQueue.start: 'bare' has no renderer"));
    EXPECT_EQ(widget->mainTexture, nullptr);  // cleared before the step that fails
    // With no renderer there is no material to copy, so the result stays null.
    EXPECT_EQ(s->materialCopy(), nullptr);
}

TEST_F(SetRenderQueueTest, AParticleOnlyObjectGetsTheCopyOnItsParticleRenderer) {
    GameObject* sparkle = GameObject::Create("sparkle");
    auto* particles = sparkle->AddComponent<ParticleSystem>();
    ASSERT_NE(particles->renderer(), nullptr);
    particles->renderer()->material = shared;
    auto* helper = sparkle->AddComponent<SetRenderQueueParticles>();
    helper->renderQueue = 3100;
    // An object with neither kind of renderer is accepted silently, unlike SetRenderQueue, which
    // logs an error; the empty log below covers this.
    GameObject::Create("empty")->AddComponent<SetRenderQueueParticles>();  // nothing to change
    Frames(1);
    ASSERT_NE(helper->materialCopy(), nullptr);
    EXPECT_EQ(particles->renderer()->material, helper->materialCopy());
    EXPECT_EQ(helper->materialCopy()->renderQueue(), 3100);
    EXPECT_EQ(shared->renderQueue(), 3000);
    EXPECT_EQ(nail->material, shared);
    EXPECT_TRUE(Log::Entries().empty());

    // Taken before the object is destroyed, because the helper cannot be asked for its copy
    // afterwards.
    std::weak_ptr<Material> copy = helper->materialCopy();
    Scene::Current().Destroy(sparkle);
    Frames(1);
    EXPECT_TRUE(copy.expired());
}

}  // namespace
}  // namespace zd
