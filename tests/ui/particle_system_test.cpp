// The sparkle emitter: bursts and rates on game time, stopping, limits, seeds and drawing.
#include "ui/particle_system.h"

#include "engine/time.h"
#include "ui/ui_draw.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

class ParticleTest : public UiTest {
  protected:
    ParticleSystem* Emitter(uint32_t seed = 7) {
        auto* p = Make("sparkle")->AddComponent<ParticleSystem>();
        p->seed = seed;
        p->emissionRate = 30;
        p->burstCount = 5;
        p->lifetime = 0.5f;
        p->texture = Solid(2, 2, {255, 255, 255, 255});
        return p;
    }
};

TEST_F(ParticleTest, PlayBurstsEmitsOnGameTimeAndStopLetsParticlesFinish) {
    ParticleSystem* p = Emitter();
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_EQ(p->particleCount(), 5);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(p->particleCount(), 5);  // paused: nothing is born, moves or dies
    Time::SetTimeScale(1);
    Frames(6, 0.05f);  // 0.3 s at 30 a second
    EXPECT_EQ(p->particleCount(), 5 + 9);
    p->Stop();
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());
    Frames(5, 0.05f);  // the burst (0.55 s old) has died, the later ones live on
    EXPECT_GT(p->particleCount(), 0);
    EXPECT_LT(p->particleCount(), 9);
    Frames(10, 0.05f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, DurationLimitAndSeedsRepeat) {
    ParticleSystem* a = Emitter(3);
    ParticleSystem* b = Emitter(3);
    ParticleSystem* c = Emitter(4);
    for (ParticleSystem* p : {a, b, c}) {
        p->duration = 0.2f;
        p->maxParticles = 8;
        p->gravity = {0, -100};
        p->Play();
    }
    Frames(4, 0.05f);
    EXPECT_FALSE(a->isEmitting());     // 0.2 s of emission, then done
    EXPECT_EQ(a->particleCount(), 8);  // 5 + 6 would exceed the cap
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_NE(a->particles()[0].position, c->particles()[0].position);
    a->Emit(-3);
    a->Clear();
    EXPECT_EQ(a->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesDrawInTheEmittersSpaceSizeAndColourOverLife) {
    ParticleSystem* p = Emitter();
    p->transform()->localPosition = {100, 0, 0};
    p->startSpeed = 0;
    p->startSize = 20;
    p->endSize = 40;
    p->startColor = {1, 1, 1, 1};
    p->endColor = {1, 0, 0, 0};
    p->Emit(1);
    Frame({}, 0.25f);  // half its life
    DrawList list;
    BuildDrawList(list, 1280, 720);
    ASSERT_EQ(list.size(), 1u);
    const auto& img = std::get<ImageCommand>(list[0]);
    EXPECT_NEAR(img.rect.width, 30, 1e-3);
    EXPECT_NEAR(img.alpha, 0.5f, 1e-3);
    EXPECT_NEAR(img.tint.g, 0.5f, 1e-3);
    const Vector2 centre = img.transform.Apply({img.rect.x + 15, img.rect.y + 15});
    EXPECT_NEAR(centre.x, 740, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    // Without a picture nothing is drawn; the renderer's material can supply one.
    p->texture = nullptr;
    BuildDrawList(list, 1280, 720);
    EXPECT_TRUE(list.empty());
    ASSERT_NE(p->renderer(), nullptr);
}

}  // namespace
}  // namespace zd::test
