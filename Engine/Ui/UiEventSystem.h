#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class InputField;
class UiGrid;

// The user-interface pass: delivers this frame's pointer presses, releases and taps to widgets,
// before Update, and feeds typed text to the focused input field.
//
// Drawing order, which is also the order of hits from the bottom up: canvases by sort order (equal
// orders in the order they were enabled), inside a canvas a parent before its children and earlier
// siblings before later ones. A tap goes to the topmost live raycast-target graphic under the
// pointer, then up the hierarchy to the nearest object with a live handler:
// - press: the nearest object with a PointerDownHandler (or, failing that, a PointerClickHandler)
//   takes the press; all its live PointerDownHandlers are told;
// - move: while a press is held, that same object's PointerDragHandlers are told;
// - release: that same object's PointerUpHandlers are told, wherever the pointer is now;
// - tap: if the nearest PointerClickHandler object under the release point is the one that took
//   the press, its PointerClickHandlers are told.
// A press outside the focused input field ends its editing.
class UiEventSystem : public FrameSystem {
public:
    // The current runtime's system, added on first use.
    static UiEventSystem& Get();
    static UiEventSystem* TryGet();

    void UiPass() override;
    void LateFrame() override;
    void AfterSceneLoad() override;

    // Canvases register themselves while live.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const; // drawing order (kept: a frame allocates nothing)
    void AddGrid(UiGrid* grid);
    void RemoveGrid(UiGrid* grid);
    // Relayout for a changed screen, then grids: done at the start of the pass and before drawing.
    void Arrange();
    // Every live graphic of every live canvas, back to front: what the backend draws.
    std::vector<Graphic*> DrawList() const;

    // The topmost live raycast target under a screen point, or null.
    Graphic* Raycast(glm::vec2 screenPoint) const;
    bool IsPointerOverWidget() const;
    // True when the topmost target under the pointer is `widget` or lies below it.
    bool IsPointerOver(const SceneObject& widget) const;
    bool IsOver(glm::vec2 screenPoint, const SceneObject& widget) const;
    // The object that took the press in progress, or null.
    SceneObject* PressedObject() const { return _pressed.Get(); }

    // Escape outside a text field, or a phone's back gesture, in this frame.
    Event<> backPressed;

    InputField* FocusedField() const;
    // Ends the editing of the field focused before, if another.
    void Focus(InputField* field);
    void ClearFocus();

private:
    void Press(const PointerEvent& e);
    void Release(const PointerEvent& e);
    void Drag(const PointerEvent& e);

    std::vector<Canvas*> _canvases;        // in the order enabled
    mutable std::vector<Canvas*> _ordered; // Canvases(), kept
    std::vector<UiGrid*> _grids;
    Ref<SceneObject> _pressed;
    glm::vec2 _pressPosition{0};
    Ref<InputField> _focused;
};

} // namespace Engine
