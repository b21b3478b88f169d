/*
 * Edits one line of UTF-8 text with a caret counted in code points, converting to byte offsets
 * only where the string is cut, inserted into or erased from. SetText and ApplyKeyboard both
 * change the text directly and finish in Changed, which updates the labels and reports a
 * difference. Focus is held by UiEventSystem, not here; FocusGained keeps the text that Escape
 * restores, and FocusLost raises onEndEdit.
 */
#include "Engine/Ui/InputField.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Ui/UiEventSystem.h"
#include <algorithm>

namespace Engine {

SKY_REGISTER_COMPONENT(InputField);

namespace {
// UTF-8 bytes after the first of a code point have the form 10xxxxxx, so counting the other bytes
// counts code points.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CodePointCount(const std::string& s) {
    return size_t(
        std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

// Byte offset of the code point with the given index (the end when past it).
size_t ByteOffset(const std::string& s, size_t codePoint) {
    // In "aéb" the bytes of é are 1 and 2; index 2 skips the second of them and gives offset 3.
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (seen == codePoint) return i;
        ++seen;
    }
    return s.size();
}

// Splits UTF-8 into code points, dropping control characters: the field holds one line.
std::vector<std::string> PrintableCodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t end = i + 1;
        while (end < s.size() && IsContinuation(static_cast<unsigned char>(s[end]))) ++end;
        unsigned char lead = static_cast<unsigned char>(s[i]);
        // A group that begins with a stray continuation byte is dropped as well, so each string
        // kept starts on a lead byte and moves the caret by one.
        if (lead >= 0x20 && lead != 0x7F && !IsContinuation(lead)) out.push_back(s.substr(i, end - i));
        i = end;
    }
    return out;
}
} // namespace

void InputField::Awake() {
    // Loading fills _text without going through SetText, so the text is passed through it here to
    // apply the limit and fill the labels. onValueChanged is raised only if the limit cut
    // something.
    SetText(_text);
    _caret = CodePointCount(_text);
}

void InputField::SetText(const std::string& text) {
    std::string before = _text;
    _text = text;
    if (characterLimit > 0 && CodePointCount(_text) > size_t(characterLimit))
        _text.resize(ByteOffset(_text, size_t(characterLimit)));
    // A shorter text may end before the old caret, which must not exceed the code point count.
    _caret = std::min(_caret, CodePointCount(_text));
    Changed(before);
}

void InputField::Changed(const std::string& before) {
    // Labels come first, so listeners already find them matching the new text.
    RefreshLabels();
    if (_text != before) onValueChanged.Raise(_text);
}

void InputField::RefreshLabels() {
    if (Text* label = textComponent.Get()) {
        label->richText = false; // a typed '<' stays a '<'
        label->text = _text;
    }
    if (Text* hint = placeholder.Get()) hint->SetEnabled(_text.empty());
}

bool InputField::IsFocused() const {
    UiEventSystem* system = UiEventSystem::TryGet();
    return system && system->FocusedField() == this;
}

void InputField::ActivateField() {
    if (!IsLive() || !interactable) return;
    UiEventSystem::Get().Focus(this);
    _caret = CodePointCount(_text);
}

void InputField::DeactivateField() {
    if (IsFocused()) UiEventSystem::Get().ClearFocus();
}

void InputField::FocusGained() { _textWhenFocused = _text; }

void InputField::FocusLost() { onEndEdit.Raise(_text); }

void InputField::OnDisable() { DeactivateField(); }

void InputField::OnPointerClick(const PointerEventData&) { ActivateField(); }

void InputField::ApplyKeyboard(const std::string& typed, const std::vector<Input::Key>& keys) {
    // Compared once at the end: a whole batch raises onValueChanged at most once, and not at all
    // when a letter is typed and erased within it.
    std::string before = _text;
    for (const std::string& cp : PrintableCodePoints(typed)) {
        // Checked for each code point, so input that is too long still fills the room that is
        // left.
        if (characterLimit > 0 && CodePointCount(_text) >= size_t(characterLimit)) break;
        _text.insert(ByteOffset(_text, _caret), cp);
        ++_caret;
    }
    bool end = false;
    for (Input::Key key : keys) {
        size_t count = CodePointCount(_text);
        switch (key) {
        case Input::Key::Backspace:
            if (_caret == 0) break;
            // Stepping back turns Backspace into Delete at the new caret: in "aéb" with caret 2,
            // it becomes 1 and bytes 1 and 2 go, leaving "ab".
            --_caret;
            [[fallthrough]];
        case Input::Key::Delete:
            if (_caret < count) {
                size_t from = ByteOffset(_text, _caret);
                _text.erase(from, ByteOffset(_text, _caret + 1) - from);
            }
            break;
        case Input::Key::Left: _caret = _caret > 0 ? _caret - 1 : 0; break;
        case Input::Key::Right: _caret = std::min(_caret + 1, count); break;
        case Input::Key::Home: _caret = 0; break;
        case Input::Key::End: _caret = count; break;
        case Input::Key::Escape:
            _text = _textWhenFocused;
            _caret = CodePointCount(_text);
            end = true;
            break;
        case Input::Key::Enter: end = true; break;
        case Input::Key::Back: break; // the pause panel's, never a field's
        }
        // Keys queued after Enter or Escape are ignored, as the editing is over.
        if (end) break;
    }
    // Runs before the focus is given up, so the change is reported before the editing ends.
    Changed(before);
    if (end) DeactivateField();
}

} // namespace Engine
