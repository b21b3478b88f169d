#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Input.h"
#include "Engine/Ui/PointerClickHandler.h"
#include "Engine/Ui/Text.h"
#include <string>
#include <vector>

namespace Engine {

// A one-line text field. A tap focuses it; while focused, the user-interface pass feeds it the
// frame's typed text and editing keys (text first, then keys, since the two queues are kept apart).
// Enter, a press elsewhere, or the field going away ends the editing (onEndEdit); Escape puts back
// the text it had when focused, then ends it. Text is UTF-8; the caret and the character limit
// count code points. The label shows the text as typed (no colour tags) and the placeholder shows
// while the text is empty.
class InputField : public Component, public PointerClickHandler {
    SKY_COMPONENT(InputField, Component)
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0; // 0: none
    bool interactable = true;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("textComponent", textComponent);
        v("placeholder", placeholder);
        v("text", _text);
        v("characterLimit", characterLimit);
        v("interactable", interactable);
    }

    const std::string& GetText() const { return _text; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(const std::string& text);
    bool IsFocused() const;
    void ActivateField();                           // focus, caret at the end
    void DeactivateField();                         // end the editing
    size_t CaretPosition() const { return _caret; } // code points before the caret

    void ApplyKeyboard(const std::string& typed, const std::vector<Input::Key>& keys);

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    friend class UiEventSystem;
    void FocusGained();
    void FocusLost();
    void Changed(const std::string& before);
    void RefreshLabels();

    std::string _text; // listed as a field: the authored text, kept behind SetText so labels follow
    std::string _textWhenFocused;
    size_t _caret = 0;
};

} // namespace Engine
