/*
 * Exercises a text field by queuing typed text and keys and running a frame, as a player's input
 * would arrive. A tap gives the field focus, edits change its text and its label, and Enter,
 * Escape, a press elsewhere or deactivation ends the editing. The change and end callbacks write
 * to the journal, which shows how often and with what text they fire.
 */
#include "Engine/Ui/InputField.h"
#include "UiTestKit.h"

using namespace UiTest;
using Engine::InputField;
using Key = Engine::Input::Key;
using Strings = std::vector<std::string>;

class UiInput : public UiFixture {
protected:
    UiInput() {
        Engine::SceneObject* root = &MakeCanvas()->GetSceneObject();
        Engine::Text* label = nullptr;
        Engine::Text* hint = nullptr;
        Engine::SceneObject* o =
            Widget("Field", root, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 80}}, [&](Engine::SceneObject& w) {
                // The field's own graphic takes the taps; label and hint are left out of hit
                // testing.
                w.AddComponent<Engine::Text>()->raycastTarget = true;
                field = w.AddComponent<InputField>();
            });
        label = Widget("Label", o, {}, [](Engine::SceneObject& w) {
                    w.AddComponent<Engine::Text>()->raycastTarget = false;
                })->GetComponent<Engine::Text>();
        hint = Widget("Hint", o, {}, [](Engine::SceneObject& w) {
                   w.AddComponent<Engine::Text>()->raycastTarget = false;
               })->GetComponent<Engine::Text>();
        hint->text = "Nickname";
        field->textComponent = label;
        field->placeholder = hint;
        field->characterLimit = 8;
        // Set before the listeners are added, so this first text leaves no entry in the journal.
        field->SetText("");
        changes = field->onValueChanged.Add([this](const std::string& t) { journal.push_back("changed " + t); });
        ends = field->onEndEdit.Add([this](const std::string& t) { journal.push_back("end " + t); });
    }
    // Text and keys reach the field in one frame, text first: "Abc" with Backspace gives "Ab".
    void Type(const std::string& text, std::vector<Key> keys = {}) {
        rt.input.QueueText(text);
        for (Key k : keys) rt.input.QueueKey(k);
        rt.Frame();
    }
    Engine::Text* Label() { return field->textComponent.Get(); }

    InputField* field = nullptr;
    Engine::Connection changes, ends;
};

TEST_F(UiInput, EditsFromQueuedTextAndKeysOnceFocused) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(field->placeholder->Enabled());

    Tap({10, 10});
    ASSERT_TRUE(field->IsFocused());
    Type("Abc", {Key::Backspace});
    EXPECT_EQ(field->GetText(), "Ab");
    EXPECT_EQ(Label()->text, "Ab");
    EXPECT_FALSE(field->placeholder->Enabled());
    EXPECT_EQ(journal, (Strings{"changed Ab"})); // one change per frame

    Type("", {Key::Home});
    Type("é<");
    EXPECT_EQ(field->GetText(), "é<Ab");
    // The caret counts characters, not bytes: é takes two bytes in UTF-8 but one step here.
    EXPECT_EQ(field->CaretPosition(), 2u);
    EXPECT_FALSE(Label()->richText);
    // From caret 2, Left goes to 1, the first Backspace removes é, and the second does nothing at
    // the start.
    Type("", {Key::Left, Key::Backspace, Key::Backspace, Key::End});
    EXPECT_EQ(field->GetText(), "<Ab");
    EXPECT_EQ(field->CaretPosition(), 3u);
    Type("", {Key::Delete, Key::Home, Key::Delete});
    EXPECT_EQ(field->GetText(), "Ab");

    Type("", {Key::End});
    // The newline and tab do not use up the limit: "Ab" takes six more letters, d to i.
    Type("\n\tdefghijkl");
    EXPECT_EQ(field->GetText(), "Abdefghi"); // cut at 8, control characters dropped

    journal.clear();
    Type("", {Key::Enter});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(journal, (Strings{"end Abdefghi"}));
    Type("x", {Key::Backspace});
    EXPECT_EQ(field->GetText(), "Abdefghi");
}

TEST_F(UiInput, PressElsewhereOrEscapeEndsEditing) {
    field->SetText("  Sam ");
    Tap({10, 10});
    Type("!");
    EXPECT_EQ(field->GetText(), "  Sam !");
    journal.clear();
    Tap({600, 600}); // nothing there
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(journal, (Strings{"end   Sam !"}));

    Tap({10, 10});
    // Escape brings back the text from when editing began, so the question marks are dropped.
    Type("??", {Key::Escape});
    EXPECT_EQ(field->GetText(), "  Sam !");
    EXPECT_FALSE(field->IsFocused());

    Tap({10, 10});
    journal.clear();
    field->GetSceneObject().SetActive(false); // the panel closes while editing
    EXPECT_EQ(journal, (Strings{"end   Sam !"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(UiInput, SetTextKeepsToTheLimit) {
    field->SetText("ABCDEFGHIJ");
    EXPECT_EQ(field->GetText(), "ABCDEFGH");
    // Cut at eight characters; a limit in bytes would keep only four of these.
    field->SetText("ééééééééé");
    EXPECT_EQ(field->GetText(), "éééééééé");
    EXPECT_EQ(Label()->text, "éééééééé");
}
