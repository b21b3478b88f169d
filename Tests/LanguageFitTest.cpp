// Every translated label fits its box in every shipped language on a phone (360x640), a large
// phone (720x1280) and a landscape window's upright strip (1280x720): no line wider than its box,
// no lines running out of its bottom, and no label shrunk below a readable size.
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Resources/Translations.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/UiRect.h"
#include "FontAtlasTestKit.h"
#include "Game/Ui/Settings/LanguageButtonUi.h"
#include "Platform/FontAtlas.h"
#include "Platform/TextLayout.h"
#include "Platform/Window.h"
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>

namespace {

constexpr float readableFraction = 0.6f; // of the authored size, at the least
constexpr float readablePixels = 9;      // screen pixels: two device pixels each on a phone

struct Label {
    std::string path;
    const Engine::Text* text;
    Engine::PixelRect rect;
    bool languageName; // shows the languages' own names, not a key
};

// The rectangle every widget would have once shown, from its authored placement: most panels
// are hidden at load, and hidden widgets are not placed.
void Collect(const Engine::SceneObject& object, const Engine::PixelRect& parent, float scale, const std::string& path,
             std::vector<Label>& out) {
    Engine::PixelRect rect = parent;
    if (const auto* r = object.GetComponent<Engine::UiRect>(); r && !object.GetComponent<Engine::Canvas>()) {
        glm::vec2 size = glm::max(parent.size * (r->anchorMax - r->anchorMin) + r->sizeDelta * scale, glm::vec2(0));
        glm::vec2 pivotAt = parent.min + parent.size * (r->anchorMin + (r->anchorMax - r->anchorMin) * r->pivot) +
                            r->anchoredPosition * scale;
        rect = {pivotAt - r->pivot * size, size};
    }
    const std::string here = path + "/" + object.Name();
    if (const auto* text = object.GetComponent<Engine::Text>()) {
        const auto* parentObject = object.GetTransform().Parent();
        bool names = parentObject && parentObject->GetSceneObject().GetComponent<Game::LanguageButtonUi>();
        if (!text->key.empty() || names) out.push_back({here, text, rect, names});
    }
    for (const auto& child : object.Children()) Collect(*child, rect, scale, here, out);
}

class LanguageFit : public FontAtlasTestKit::FontAtlasTest {
protected:
};

TEST_F(LanguageFit, EveryLabelFitsItsBoxInEveryLanguageAtEverySize) {
    const std::regex figure(R"(\{[a-z]+\})");
    for (glm::ivec2 screen : {glm::ivec2(360, 640), glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
        Engine::Runtime runtime;
        runtime.MakeCurrent();
        runtime.screen.width = screen.x;
        runtime.screen.height = screen.y;
        auto& assets = runtime.Global<Engine::AssetLibrary>();
        assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
        runtime.SetSceneList(assets.SceneList());
        runtime.LoadSceneNow(0);
        runtime.Frame();
        std::vector<Label> labels;
        for (const auto& root : runtime.GetScene().Roots())
            if (const auto* canvas = root->GetComponent<Engine::Canvas>())
                for (const auto& child : root->Children())
                    Collect(*child, canvas->LayoutRect(), canvas->LayoutScale(), root->Name(), labels);
        ASSERT_GT(labels.size(), 20u);

        auto& translations = Engine::Translations::Current();
        for (const auto& language : translations.Languages()) {
            translations.Use(language.code);
            font->Fonts().SetLanguage(language.code);
            for (const Label& label : labels) {
                const std::string shown = label.languageName ? language.name : translations.Text(label.text->key);
                // Figures filled in as the code fills them, two digits wide.
                std::vector<Engine::TextRun> runs{{std::regex_replace(shown, figure, "88"), glm::vec4(1)}};
                const float size = label.text->PixelFontSize() * (label.rect.size.x > 0 ? 1 : 0);
                const auto layout =
                    label.text->minFontSize > 0
                        ? Platform::TextLayout::LayoutShortened(*font, runs, size, label.text->PixelMinFontSize(), true,
                                                                label.rect, label.text->alignment, language.rightToLeft)
                        : Platform::TextLayout::Layout(*font, runs, size, true, label.rect, label.text->alignment,
                                                       label.text->fitWidth, language.rightToLeft, label.text->fitBox);
                const float height = layout.height;
                const std::string where = language.code + " at " + std::to_string(screen.x) + "x" +
                                          std::to_string(screen.y) + ": " + label.path + " \"" + shown + "\"";
                EXPECT_LE(layout.width, label.rect.size.x + 1) << where << " is wider than its box";
                EXPECT_LE(height, label.rect.size.y + 2) << where << " runs out of the bottom of its box";
                EXPECT_GE(float(layout.pixelSize), std::min(size, std::max(readablePixels, size * readableFraction)))
                    << where << " shrinks below a readable size";
            }
        }
    }
}

} // namespace
