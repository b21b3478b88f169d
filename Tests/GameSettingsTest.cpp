// The settings panel of the shipped match scene: opened from the start screen, the vibration
// switch, the nickname field and the flag chooser, all through taps.
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Device/Device.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Resources/Translations.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Flags/ChooseFlag.h"
#include "Game/Flags/FlagButton.h"
#include "Game/Settings/SoundSetting.h"
#include "Game/Settings/VibrationSetting.h"
#include "Game/Sounds/SoundCues.h"
#include "Game/Ui/Settings/CloseButtonUi.h"
#include "Game/Ui/Settings/SettingsButtonUi.h"
#include "Game/Ui/Settings/SoundButtonUi.h"
#include "Game/Ui/Settings/VibrationButtonUi.h"
#include "Game/Ui/Settings/VolumeSliderUi.h"
#include "GameTestKit.h"
#include <filesystem>
#include <optional>
#include <unistd.h>

using namespace Game;

namespace {

// Loads the shipped match scene at 720 by 1280 and works its settings panel through queued pointer
// and key events. A test usually taps the gear, finds a widget by its path, taps or drags it, then
// compares the look, the preference store and, for sound, the mixer. Preferences, translations and
// the mixer are reached through shared services, so a change made in one step is seen by the next.
// Settings are picked up as the scene loads, which is why a test that stores a value or installs a
// mixer loads the scene again before looking.
class GameSettings : public GameTest::RuntimeFixture {
protected:
    GameSettings() {
        runtime.screen.width = 720;
        runtime.screen.height = 1280;
        Engine::Device::Current().OverrideLanguage(10);
        auto& assets = runtime.Global<Engine::AssetLibrary>();
        // The root has to be set before the scene list is read from it.
        assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
        runtime.SetSceneList(assets.SceneList());
        runtime.LoadSceneNow(0);
        Frames(1);
        panel = Below("Canvas/Settings Panel");
    }

    // Found whether active or not.
    Engine::SceneObject* Below(const std::string& path) {
        // The part before the first slash names a root object and the rest is looked up beneath
        // it: Canvas/Settings Panel finds the root Canvas, then its child Settings Panel. Without
        // a slash the root itself is returned. The first root with a matching name decides, and a
        // missing child gives null.
        auto slash = path.find('/');
        for (auto& root : Scene().Roots())
            if (root->Name() == path.substr(0, slash)) {
                if (slash == std::string::npos) return root.get();
                Engine::Transform* t = root->GetTransform().Find(path.substr(slash + 1));
                return t ? &t->GetSceneObject() : nullptr;
            }
        return nullptr;
    }
    // Presses and lets go at the centre of the widget within one frame. The position is taken from
    // the current layout, so the widget must have a rectangle and must already be laid out.
    void Tap(const Engine::SceneObject& widget) {
        glm::vec2 at = widget.GetComponent<Engine::UiRect>()->ScreenRect().Center();
        runtime.input.Queue({Engine::PointerEvent::Type::Down, at, 0});
        runtime.input.Queue({Engine::PointerEvent::Type::Up, at, 0});
        Frames(1);
    }
    void TapGear() { Tap(*Below("Canvas/Tap To Play Panel/Settings Button")); }
    // Works while the panel is hidden too. The result is dereferenced at once, so the path must
    // exist.
    Engine::SceneObject& Widget(const std::string& path) { return *Below("Canvas/Settings Panel/Card/" + path); }
    VibrationButtonUi& VibrationButton() { return *Widget("Vibration Button").GetComponent<VibrationButtonUi>(); }
    // Background and icon are both compared, so a switch that recolours just one of them fails.
    void ExpectLook(bool on) {
        VibrationButtonUi& b = VibrationButton();
        EXPECT_EQ(b.bg->color, on ? b.activeBgColor : b.disableBgColor);
        EXPECT_EQ(b.image->color, on ? b.activeImageColor : b.disableImageColor);
    }
    Engine::PreferenceStore& Prefs() { return Engine::PreferenceStore::Current(); }
    // Pressed at `from` and dragged to `to`, as fractions of the slider's track, a move a frame.
    void Drag(const Engine::SceneObject& slider, float from, float to) {
        // Fractions run along the track, not the whole widget. Values below 0 or above 1 give
        // points beyond its ends.
        const Engine::PixelRect track = slider.GetComponent<VolumeSliderUi>()->track->ScreenRect();
        auto at = [&](float t) { return glm::vec2{track.min.x + t * track.size.x, track.Center().y}; };
        runtime.input.Queue({Engine::PointerEvent::Type::Down, at(from), 0});
        Frames(1);
        // Four equal steps, the last on the end point: from 0.8 to -0.5 the moves go to 0.475,
        // 0.15, -0.175 and -0.5. The frame after each lets the slider follow every move.
        for (int i = 1; i <= 4; ++i) {
            runtime.input.Queue({Engine::PointerEvent::Type::Move, at(from + (to - from) * float(i) / 4), 0});
            Frames(1);
        }
        runtime.input.Queue({Engine::PointerEvent::Type::Up, at(to), 0});
        Frames(1);
    }

    // Belongs to the scene loaded by the constructor. Tests that load the scene again find their
    // widgets by path instead of through this pointer.
    Engine::SceneObject* panel = nullptr;
};

TEST_F(GameSettings, GearOnTheStartScreenOpensTheHiddenPanel) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    TapGear();
    EXPECT_TRUE(panel->ActiveInHierarchy());
    // The two looks must differ, or the colour tests below prove nothing.
    VibrationButtonUi& b = VibrationButton();
    EXPECT_NE(b.activeBgColor, b.disableBgColor);
    EXPECT_NE(b.activeImageColor, b.disableImageColor);
    // The button must refer to the setting that lives in this scene.
    EXPECT_EQ(b.vibrationSetting.Get(), Engine::FindObjectOfType<VibrationSetting>());
}

TEST_F(GameSettings, FreshInstallShowsVibrationOn) {
    TapGear();
    // Nothing has been stored at this point, so this is the default look.
    ExpectLook(true);
}

TEST_F(GameSettings, EachTapFlipsStoresAndRecolours) {
    // On disk, not only in the store: the next start reads the file.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("skysalvo-settings-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left. The id in the name keeps
    // test processes running side by side out of each other's files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Opened before the first tap, so that the change is written to this file.
    Prefs().Open(dir / "preferences.json");
    TapGear();
    Tap(Widget("Vibration Button"));
    // The fallback of -1 tells a stored 0 from a value that was never stored.
    EXPECT_EQ(Prefs().GetInt("vibration", -1), 0);
    Engine::PreferenceStore nextStart;
    nextStart.Open(dir / "preferences.json");
    EXPECT_EQ(nextStart.GetInt("vibration", -1), 0);
    // The file has served its purpose; the checks after this read the store in memory.
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(Engine::FindObjectOfType<VibrationSetting>()->IsVibration());
    ExpectLook(false);
    Tap(Widget("Vibration Button"));
    EXPECT_EQ(Prefs().GetInt("vibration", -1), 1);
    ExpectLook(true);
}

TEST_F(GameSettings, StoredOffIsShownOnTheNextMatch) {
    Prefs().SetInt("vibration", 0);
    // The stored value is applied when the scene is loaded, so writing the preference alone would
    // not show on the button.
    runtime.LoadSceneNow(0);
    Frames(1);
    TapGear();
    ExpectLook(false);
}

// The LANGUAGE row names the shown language in its own words; a tap moves on to the next one,
// relabels what is on screen at once and stores the choice.
TEST_F(GameSettings, LanguageTapRelabelsTheScreenAndIsStored) {
    TapGear();
    Engine::SceneObject& button = Widget("Language Button");
    auto label = [&] { return button.GetTransform().Find("Label")->GetSceneObject().GetComponent<Engine::Text>(); };
    auto* caption = Widget("Title").GetComponent<Engine::Text>();
    auto* play = Below("Canvas/Tap To Play Panel/Tap To Play Button/Label")->GetComponent<Engine::Text>();
    EXPECT_EQ(label()->GetText(), "English");
    EXPECT_EQ(caption->GetText(), "SETTINGS");

    Tap(button);
    auto& translations = Engine::Translations::Current();
    const auto& second = translations.Languages().at(1);
    EXPECT_EQ(translations.Chosen().code, second.code);
    EXPECT_EQ(Prefs().GetString(Engine::Translations::preferenceKey), second.code);
    EXPECT_EQ(label()->GetText(), second.name);
    // The expected words come from the language's own table, so the test holds for whichever
    // language stands second.
    const auto table = Engine::Translations::ReadTable(translations.TableFile(second.code));
    EXPECT_EQ(caption->GetText(), table.at("settings.title"));
    EXPECT_EQ(play->GetText(), table.at("start.play")) << "a label on a hidden panel follows too";

    // One tap has been made already, so size - 1 more make a full round. With three languages that
    // is 1 + 2 taps, ending on the first again.
    for (size_t i = 1; i < translations.Languages().size(); ++i) Tap(button);
    EXPECT_EQ(translations.Chosen().code, "en") << "the last language wraps round to the first";
    EXPECT_EQ(caption->GetText(), "SETTINGS");
}

// In a right-to-left language the rows read from the right: caption right, its button left; the
// nickname is written from the right edge. Back in English all is as authored.
TEST_F(GameSettings, RightToLeftLanguagesMirrorTheRowsAndBackAgain) {
    TapGear();
    auto x = [&](const std::string& path) {
        return Widget(path).GetComponent<Engine::UiRect>()->ScreenRect().Center().x;
    };
    auto* field = Widget("Nickname Field/Text").GetComponent<Engine::Text>();
    const float caption = x("Language Caption"), button = x("Language Button"), title = x("Title");
    // In English the caption stands left of the button. If both shared one centre, the mirrored
    // positions below would prove little.
    ASSERT_LT(caption, button);
    Engine::Translations::Current().Use("ar");
    Frames(1);
    // Positions are mirrored about the middle of the 720 wide screen, so a centre at 200 would
    // move to 520.
    EXPECT_FLOAT_EQ(x("Language Caption"), 720 - caption);
    EXPECT_FLOAT_EQ(x("Language Button"), 720 - button);
    EXPECT_FLOAT_EQ(x("Title"), title) << "what stands centred stays";
    EXPECT_EQ(field->alignment, Engine::TextAlignment::MiddleRight);
    Engine::Translations::Current().Use("en");
    Frames(1);
    EXPECT_FLOAT_EQ(x("Language Caption"), caption);
    EXPECT_EQ(field->alignment, Engine::TextAlignment::MiddleLeft);
}

TEST_F(GameSettings, CloseHidesAndReopeningShowsTheStoredNickname) {
    TapGear();
    Engine::SceneObject& field = Widget("Nickname Field");
    EXPECT_EQ(field.GetComponent<Engine::InputField>()->GetText(), "PLAYER");
    Tap(field);
    // One Backspace for each of the six letters of PLAYER. The frame that follows handles them
    // before the new text is queued.
    for (int i = 0; i < 6; ++i) runtime.input.QueueKey(Engine::Input::Key::Backspace);
    Frames(1);
    runtime.input.QueueText("Maverick");
    Frames(1);
    Tap(Widget("Close Button"));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Prefs().GetString("nickname"), "Maverick");

    // Spoils the hidden field on purpose. Reopening must fill it from the store, or the stale text
    // would still be there.
    field.GetComponent<Engine::InputField>()->SetText("stale");
    TapGear();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(field.GetComponent<Engine::InputField>()->GetText(), "Maverick");
}

TEST_F(GameSettings, ChosenFlagIsStoredAndShownOnTheFlagButton) {
    TapGear();
    Engine::SceneObject& flagButton = Widget("Flag Button");
    Engine::Image* view = flagButton.GetComponent<FlagButton>()->flagView.Get();
    // Checked first because the picture's name is read on the next line.
    ASSERT_NE(view->GetPicture(), nullptr);
    EXPECT_EQ(view->GetPicture()->name, "FlagEnglish");
    Tap(flagButton);
    Engine::SceneObject* chooser = Below("Canvas/Settings Panel/FlagChooser");
    ASSERT_TRUE(chooser->ActiveSelf());
    // Gives the newly opened chooser a frame before a flag's position on the screen is used.
    Frames(1);

    Engine::SceneObject* japanese = nullptr;
    Engine::SceneObject* grid = Below("Canvas/Settings Panel/FlagChooser/Window/Viewport/Grid");
    // Children without a ChooseFlag are skipped, and the flag is picked by the name of its
    // picture, so its place in the grid does not matter.
    for (auto& c : grid->Children())
        if (c->GetComponent<ChooseFlag>() && c->GetComponent<Engine::Image>()->GetPicture()->name == "FlagJapanese")
            japanese = c.get();
    ASSERT_NE(japanese, nullptr);
    Tap(*japanese);
    // Choosing a flag closes the chooser but leaves the settings panel behind it open.
    EXPECT_FALSE(chooser->ActiveSelf());
    EXPECT_TRUE(panel->ActiveSelf());
    Tap(Widget("Close Button"));

    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Prefs().GetString("flag_name"), "FlagJapanese");
    EXPECT_EQ(view->GetPicture()->name, "FlagJapanese");
}

TEST_F(GameSettings, StartButtonStillPlaysAndTakesTheGearAlong) {
    TapGear();
    Tap(Widget("Close Button"));
    Tap(*Below("Canvas/Tap To Play Panel/Tap To Play Button"));
    // Opening and closing the settings must not stop the start button from moving the match on.
    EXPECT_EQ(Phase().CurrentGameProcessState(), GameProcessStateEnum::WaitOpponent);
    EXPECT_FALSE(Below("Canvas/Tap To Play Panel/Settings Button")->ActiveInHierarchy());
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(GameSettings, ButtonsLetGoOfTheirClicksWhenDestroyed) {
    TapGear();
    // The engine's buttons are kept and only the game components listening to them are destroyed,
    // so a click can still be raised afterwards.
    Engine::Button* vibration = Widget("Vibration Button").GetComponent<Engine::Button>();
    Engine::Button* close = Widget("Close Button").GetComponent<Engine::Button>();
    Engine::Destroy(&VibrationButton());
    Engine::Destroy(close->GetComponent<CloseButtonUi>());
    // The destruction is carried out during this frame; raising the clicks before it would test
    // nothing.
    Frames(1);
    vibration->onClick.Raise();
    close->onClick.Raise();
    // Still the fallback: no click reached the destroyed switch. The open panel shows the same for
    // the close button.
    EXPECT_EQ(Prefs().GetInt("vibration", -1), -1);
    EXPECT_TRUE(panel->ActiveSelf());
}

// The sound switch silences the mixer at once and is kept like vibration; its own tap is heard.
TEST_F(GameSettings, SoundSwitchStoresAndMutesTheMixer) {
    auto mixer = std::make_shared<Engine::AudioMixer>();
    // Installed before the scene is loaded again, so that the new scene's sounds and settings meet
    // this mixer.
    Engine::Audio::Install(mixer);
    runtime.LoadSceneNow(0);
    Frames(1);
    TapGear();
    auto& button = *Widget("Sound Button").GetComponent<SoundButtonUi>();
    ASSERT_EQ(button.soundSetting.Get(), Engine::FindObjectOfType<SoundSetting>());
    ASSERT_NE(button.activeBgColor, button.disableBgColor);
    const auto& tap = Engine::FindObjectOfType<SoundCues>()->tap;
    // Two channels of 256 samples each. The buffer's contents are not examined; a block is
    // rendered before the starts are counted.
    std::vector<float> out(2 * 256);
    mixer->Render(out.data(), 256);
    EXPECT_EQ(tap->TimesStarted(), 1); // the gear's tap

    EXPECT_FALSE(mixer->Muted());

    Tap(Widget("Sound Button"));
    EXPECT_EQ(Prefs().GetInt("sound", -1), 0);
    EXPECT_TRUE(mixer->Muted());
    EXPECT_EQ(button.bg->color, button.disableBgColor);
    mixer->Render(out.data(), 256);
    // The tap that switches the sound off still starts its clip, although the mixer is muted by
    // then.
    EXPECT_EQ(tap->TimesStarted(), 2);

    Tap(Widget("Sound Button"));
    EXPECT_EQ(Prefs().GetInt("sound", -1), 1);
    EXPECT_FALSE(mixer->Muted());
    EXPECT_EQ(button.bg->color, button.activeBgColor);

    Prefs().SetInt("sound", 0);
    runtime.LoadSceneNow(0);
    // Checked without running a frame: the stored switch has to take effect during the load
    // itself.
    EXPECT_TRUE(mixer->Muted());
}

// Dragged with the pointer, the two volumes are heard at once, stored on release, read back by the
// next start, and each silences only its own sounds: the gear's tap (effects) and the ambient loop.
TEST_F(GameSettings, VolumeSlidersAreDraggedStoredAndHeardApart) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("skysalvo-volumes-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Prefs().Open(dir / "preferences.json");
    auto mixer = std::make_shared<Engine::AudioMixer>(Engine::SoundClip::sampleRate);
    Engine::Audio::Install(mixer);
    runtime.LoadSceneNow(0);
    Frames(1);
    TapGear();
    auto& effects = *Widget("Effects Slider").GetComponent<VolumeSliderUi>();
    auto& ambience = *Widget("Ambience Slider").GetComponent<VolumeSliderUi>();
    ASSERT_EQ(effects.soundSetting.Get(), Engine::FindObjectOfType<SoundSetting>());
    EXPECT_EQ(effects.Value(), 1.0f); // a fresh install plays everything at full
    // Showing the panel must not write a default into the store.
    EXPECT_EQ(Prefs().GetInt("sound", -1), -1);

    Drag(Widget("Effects Slider"), 0.8f, -0.5f); // past the end stops at the end
    Drag(Widget("Ambience Slider"), 0.9f, 0.25f);
    EXPECT_EQ(effects.Value(), 0.0f);
    // Volumes are stored as whole percents, so the slider may settle a step away from 0.25. The
    // tolerance is just over one percent.
    EXPECT_NEAR(ambience.Value(), 0.25f, 0.011f);
    EXPECT_EQ(mixer->BusVolume(Engine::SoundBus::Effects), 0.0f);
    EXPECT_NEAR(mixer->BusVolume(Engine::SoundBus::Ambience), 0.25f, 0.011f);
    // A second store reading the same file shows that the release of the drag wrote to disk.
    Engine::PreferenceStore nextStart;
    nextStart.Open(dir / "preferences.json");
    EXPECT_EQ(nextStart.GetInt(SoundSetting::effectsKey, -1), 0);
    EXPECT_NEAR(nextStart.GetInt(SoundSetting::ambienceKey, -1), 25, 1);

    // The next start: a new mixer, the store read from its file.
    Prefs().SetInt(SoundSetting::effectsKey, 100);
    // The first case below stores nothing itself. It holds only if opening the file replaces the
    // 100 set above with the 0 left by the drag.
    Prefs().Open(dir / "preferences.json");
    std::filesystem::remove_all(dir);
    struct Case {
        int effects, ambience;
        bool tapHeard, ambienceHeard;
    };
    for (const Case c : {Case{0, 25, false, true}, Case{100, 0, true, false}, Case{0, 0, false, false}}) {
        SCOPED_TRACE(testing::Message() << "effects " << c.effects << ", ambience " << c.ambience);
        // Skipped for the first case, so that its volumes really come from the file.
        if (c.effects != 0 || c.ambience != 25) {
            Prefs().SetInt(SoundSetting::effectsKey, c.effects);
            Prefs().SetInt(SoundSetting::ambienceKey, c.ambience);
        }
        // A new mixer for each case, so no voice or volume is carried over from the one before.
        mixer = std::make_shared<Engine::AudioMixer>(Engine::SoundClip::sampleRate);
        Engine::Audio::Install(mixer);
        runtime.LoadSceneNow(0);
        Frames(1);
        std::vector<float> out(2 * 22050);
        mixer->Render(out.data(), 22050); // the ambience fades in
        // Renders the next stretch of sound and returns its largest absolute sample over both
        // channels. Each call moves the mixer on, so the two results describe successive
        // stretches.
        auto peak = [&] {
            std::vector<float> tap(2 * 2205); // a tap's length
            mixer->Render(tap.data(), 2205);
            float p = 0;
            for (float v : tap) p = std::max(p, std::abs(v));
            return p;
        };
        // Measured before the gear is tapped, while the ambient loop is the only sound.
        const float ambienceAlone = peak();
        TapGear();
        const float withTap = peak();
        // The loop and the tap both hold a voice even at volume 0: a volume silences a sound
        // without stopping it.
        EXPECT_EQ(mixer->ActiveVoices(), 2);
        EXPECT_EQ(ambienceAlone > 0.01f, c.ambienceHeard) << ambienceAlone;
        // The ambient loop goes on under the tap, so this stretch is audible if either of the two
        // is.
        EXPECT_EQ(withTap > 0.01f, c.tapHeard || c.ambienceHeard) << withTap;
        // Stricter than the threshold above: a volume of 0 must give exact silence, not merely
        // something quiet.
        if (!c.ambienceHeard) {
            EXPECT_EQ(ambienceAlone, 0.0f);
        }
        if (!c.tapHeard && !c.ambienceHeard) {
            EXPECT_EQ(withTap, 0.0f);
        }
        EXPECT_EQ(Widget("Effects Slider").GetComponent<VolumeSliderUi>()->Value(), c.effects / 100.0f);
        EXPECT_NEAR(Widget("Ambience Slider").GetComponent<VolumeSliderUi>()->Value(), c.ambience / 100.0f, 0.011f);
    }
}

// A hand-edited preference file: a volume out of range is read as the nearest end, one of the
// wrong kind as full, and the mixer gets what the slider shows.
TEST_F(GameSettings, StoredVolumesOutOfRangeOrOfTheWrongKindReadSafely) {
    auto mixer = std::make_shared<Engine::AudioMixer>();
    Engine::Audio::Install(mixer);
    struct Case {
        // Empty when the case stores text under the key instead of a number.
        std::optional<int> stored;
        const char* text;
        float heard;
    };
    // -20 is read as 0, 250 as 1 and 40 as 0.4, while the text loud gives the full volume.
    for (const Case c :
         {Case{-20, nullptr, 0.0f}, Case{250, nullptr, 1.0f}, Case{{}, "loud", 1.0f}, Case{40, nullptr, 0.4f}}) {
        SCOPED_TRACE(c.text ? c.text : std::to_string(*c.stored));
        if (c.stored) Prefs().SetInt(SoundSetting::effectsKey, *c.stored);
        else Prefs().SetString(SoundSetting::effectsKey, c.text);
        runtime.LoadSceneNow(0);
        Frames(1);
        TapGear();
        EXPECT_FLOAT_EQ(Widget("Effects Slider").GetComponent<VolumeSliderUi>()->Value(), c.heard);
        // Slider and mixer are compared with the same number, so neither can correct the stored
        // value alone.
        EXPECT_FLOAT_EQ(mixer->BusVolume(Engine::SoundBus::Effects), c.heard);
    }
}

} // namespace
