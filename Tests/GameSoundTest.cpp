// Where the game's sounds come from, with a mixer and no device: sources on objects and the
// cues of the match.
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Ui/Button.h"
#include "Game/Buildings/BuildButton.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Sounds/SoundCues.h"
#include "GameTestKit.h"

using namespace Game;

namespace {

// Checks which sounds are started, using a mixer that the tests render by hand, so no audio device
// is needed. The constructor installs the mixer; a test then adds sources or cues, changes objects
// or raises events, and renders a small block before reading start counts and active voices. The
// last test takes the mixer away again.
class GameSound : public GameTest::RuntimeFixture {
protected:
    GameSound() { Engine::Audio::Install(mixer); }

    // A clip with a single layer held for the given time. Each call makes a new one, so start
    // counts are never shared.
    static std::shared_ptr<Engine::SoundClip> Clip(float seconds = 1) {
        auto clip = std::make_shared<Engine::SoundClip>();
        Engine::SoundLayer l;
        l.hold = seconds;
        clip->layers = {l};
        return clip;
    }
    // Moves the mixer on by 64 samples in each of two channels and drops the result; the tests
    // look at counts, not at the sound.
    void Mix() {
        std::vector<float> out(2 * 64);
        mixer->Render(out.data(), 64);
    }

    std::shared_ptr<Engine::AudioMixer> mixer = std::make_shared<Engine::AudioMixer>();
};

TEST_F(GameSound, SourcePlaysWhenLiveAndALoopLastsAsLongAsItsObject) {
    auto* rocket = Object("Rocket");
    auto* whoosh = Add<Engine::SoundSource>(rocket, [](auto& s) {
        s.clip = Clip();
        s.loop = true;
    });
    Mix();
    EXPECT_EQ(whoosh->clip->TimesStarted(), 1);
    EXPECT_EQ(mixer->ActiveVoices(), 1);
    rocket->SetActive(false);
    Frames(1);
    // Twenty blocks, 1280 samples per channel, give the stopped loop time to leave the mixer; it
    // need not be gone after the first.
    for (int i = 0; i < 20; ++i) Mix();
    EXPECT_EQ(mixer->ActiveVoices(), 0);
    rocket->SetActive(true);
    Mix();
    // Activating the object again starts the clip anew.
    EXPECT_EQ(whoosh->clip->TimesStarted(), 2);
}

TEST_F(GameSound, OneShotOutlivesTheEffectThatPlayedIt) {
    auto* bang = Object("Bang");
    Add<Engine::SoundSource>(bang, [](auto& s) { s.clip = Clip(); });
    Mix();
    Engine::Destroy(bang);
    Frames(1);
    Mix();
    // The clip lasts a second and just two short blocks have been rendered, so its voice must
    // still be there without the object.
    EXPECT_EQ(mixer->ActiveVoices(), 1);
}

TEST_F(GameSound, CuesFollowTapsThePlayersBuildingsAndTheEnd) {
    auto* cues = Add<SoundCues>(Object("Sound"), [](SoundCues& c) {
        c.tap = Clip();
        c.buildingPlaced = Clip();
        c.forbiddenDrop = Clip();
        c.win = Clip();
        c.lose = Clip();
    });
    auto* button = Object("Button")->AddComponent<Engine::Button>();
    auto* mine = Object("Mine")->AddComponent<HeadquartersBuilding>();
    mine->isPlayer = true;
    // Not marked as the player's, so its completion must add nothing to the count for placed
    // buildings.
    auto* theirs = Object("Theirs")->AddComponent<HeadquartersBuilding>();

    button->OnPointerClick({});
    EventRepository::BuildingBuilt().Raise(mine);
    EventRepository::BuildingBuilt().Raise(theirs); // unseen under the clouds, and unheard
    BuildButton::DropRefused().Raise();
    EventRepository::GameProcessStateChanged().Raise(GameProcessStateEnum::Win);
    // A change to a state that is neither won nor lost must start no cue.
    EventRepository::GameProcessStateChanged().Raise(GameProcessStateEnum::Build);
    Mix();
    EXPECT_EQ(cues->tap->TimesStarted(), 1);
    EXPECT_EQ(cues->buildingPlaced->TimesStarted(), 1);
    EXPECT_EQ(cues->forbiddenDrop->TimesStarted(), 1);
    EXPECT_EQ(cues->win->TimesStarted(), 1);
    EXPECT_EQ(cues->lose->TimesStarted(), 0);
}

TEST_F(GameSound, WithoutAMixerNothingIsPlayedAndNothingFails) {
    // Takes away the mixer that the constructor installed.
    runtime.SetService<Engine::AudioMixer>(nullptr);
    auto* source = Add<Engine::SoundSource>(Object("Ambience"), [](auto& s) {
        s.clip = Clip();
        s.loop = true;
        s.pitchJitter = 0.1f;
    });
    Frames(2);
    // A voice of 0 means that the source holds none.
    EXPECT_EQ(source->Voice(), 0u);
    EXPECT_FALSE(source->clip->Rendered()); // a game without sound never pays for it
}

} // namespace
