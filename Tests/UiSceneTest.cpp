// Widgets authored in a scene file: the fields load by name, and the loaded scene takes taps.
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/InputField.h"
#include "UiTestKit.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A component is written either as an object with its fields or as a bare name that keeps the
// defaults. The input field refers to its text by object path, and that object comes later in the
// file, as a child of the field's own object.
const char* sceneJson = R"({
  "objects": [
    {"name": "Canvas", "components": [{"Canvas": {"referenceResolution": [720, 1280], "sortOrder": 1}}],
     "children": [
       {"name": "Play", "components": [
          {"UiRect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                      "anchoredPosition": [0, 100], "sizeDelta": [300, 120]}},
          {"Image": {"picture": "Dot", "color": "#ff8000", "style": "Rounded", "cornerRadius": 12}},
          {"Button": {"pressedColor": "#c0c0c0"}}],
        "children": [
          {"name": "Label", "components": [
             {"UiRect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
             {"Text": {"text": "<color=red>PLAY</color>", "fontSize": 40, "alignment": "MiddleCenter",
                       "raycastTarget": false}}]}]},
       {"name": "Nick", "components": [
          {"UiRect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [400, 80]}},
          "Image",
          {"InputField": {"textComponent": "Canvas/Nick/Text", "text": "PLAYER", "characterLimit": 12}}],
        "children": [{"name": "Text", "components": ["UiRect", "Text"]}]}
     ]}
  ]
})";

// Saved as Dot.json, the name the Play image asks for; its width of 4 shows that this picture was
// loaded.
const char* pictureJson = R"({"width": 4, "height": 4, "paint": [{"fill": "#ffffff"}]})";

// Writes a small asset tree to a temporary directory for the library to read and removes it after
// the test.
class UiScene : public UiTest::UiFixture {
protected:
    UiScene() {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        root = std::filesystem::temp_directory_path() / ("skysalvo-ui-scene-" + std::to_string(::getpid()));
        // The directories must exist first, because an ofstream doesn't create them and would fail
        // without a message.
        std::filesystem::create_directories(root / "Scenes");
        std::filesystem::create_directories(root / "Pictures");
        std::ofstream(root / "scenes.json") << R"(["Menu"])";
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before a test loads them.
        std::ofstream(root / "Scenes" / "Menu.json") << sceneJson;
        std::ofstream(root / "Pictures" / "Dot.json") << pictureJson;
        rt.screen.width = 1440;
        rt.screen.height = 2560;
    }
    ~UiScene() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(UiScene, AuthoredWidgetsLoadAndTakeTaps) {
    Engine::AssetLibrary library{root};
    // The list has to be set before loading by index; index 0 is Menu, its single entry.
    rt.SetSceneList(library.SceneList());
    rt.LoadSceneNow(0);

    Engine::SceneObject* play = Engine::Find("Canvas/Play");
    ASSERT_TRUE(play);
    // At scale 2 the pivot is at (720, 200) and the width is 600, so the left edge is 720 - 300.
    UiTest::ExpectRect(play->GetComponent<Engine::UiRect>()->ScreenRect(), {420, 200}, {600, 240});
    auto* image = play->GetComponent<Engine::Image>();
    ASSERT_TRUE(image->picture);
    EXPECT_EQ(image->picture->Width(), 4);
    EXPECT_EQ(image->style, Engine::ImageStyle::Rounded);
    EXPECT_FLOAT_EQ(image->PixelCornerRadius(), 24);
    auto* label = Engine::Find("Canvas/Play/Label")->GetComponent<Engine::Text>();
    EXPECT_EQ(label->alignment, Engine::TextAlignment::MiddleCenter);
    EXPECT_FLOAT_EQ(label->PixelFontSize(), 80);
    // Checked fatally because the next line indexes the first run.
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].color, glm::vec4(1, 0, 0, 1));

    auto* field = Engine::Find("Canvas/Nick")->GetComponent<Engine::InputField>();
    // The authored Text has no content of its own, so PLAYER can only have come from the input
    // field.
    EXPECT_EQ(field->textComponent->text, "PLAYER");
    UiTest::ExpectRect(field->GetComponent<Engine::UiRect>()->ScreenRect(), {0, 2560 - 160}, {800, 160});

    int taps = 0;
    // The handler captures the counter by reference; taps is declared first and so outlives the
    // connection object.
    Engine::Connection c = play->GetComponent<Engine::Button>()->onClick.Add([&] { ++taps; });
    // The label stretches over the whole button, so without raycastTarget set to false it would
    // lie in the way of this point.
    Tap({720, 300}); // through the label, which takes no taps, onto the button
    EXPECT_EQ(taps, 1);
}

} // namespace
