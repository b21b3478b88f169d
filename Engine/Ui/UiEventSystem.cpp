/*
 * Finds the widget under the pointer and delivers presses, drags, releases and taps to its
 * handlers. Each pass first arranges canvases and grids, then takes the frame's pointer events in
 * order, then feeds the keyboard to the focused field and announces the back key. Hit tests walk
 * the draw list backwards, so what is drawn last is hit first. A press stores the object that took
 * it, and the drags and the release that follow go to that object until the release clears it.
 */
#include "Engine/Ui/UiEventSystem.h"
#include "Engine/Core/ComponentFault.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/PointerClickHandler.h"
#include "Engine/Ui/PointerDownHandler.h"
#include "Engine/Ui/PointerDragHandler.h"
#include "Engine/Ui/PointerUpHandler.h"
#include "Engine/Ui/UiGrid.h"
#include <algorithm>
#include <memory>

namespace Engine {

namespace {
// Appends in drawing order, parent before children. An inactive object hides its whole subtree,
// and a nested canvas is left out here because it is in the canvas list itself; otherwise its
// graphics would appear twice.
void CollectGraphics(SceneObject& o, bool isRoot, std::vector<Graphic*>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (!isRoot && o.GetComponent<Canvas>()) return; // a nested canvas draws on its own
    for (auto& c : o.Components())
        if (c->IsA<Graphic>() && c->IsLive()) out.push_back(static_cast<Graphic*>(c.get()));
    for (auto& child : o.Children()) CollectGraphics(*child, false, out);
}

template <class Handler>
bool HasHandler(const SceneObject& o) {
    for (auto& c : o.Components())
        if (c->IsLive() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// A null start gives null, so callers can pass the result of a hit test that found nothing.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Tells every live handler on the object; a handler may disable or destroy the others meanwhile.
template <class Handler, class Call>
void Deliver(SceneObject& o, const char* what, Call&& call) {
    // Gathered before the first call, because a handler may change the component list that this
    // loop walks.
    std::vector<Ref<Component>> handlers;
    for (auto& c : o.Components())
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers)
        if (Component* c = ref.Get(); c && c->IsLive() && !c->IsDestroyRequested())
            ComponentFault::Guard(c, what, [&] { call(*dynamic_cast<Handler*>(c)); });
}

// Nothing is below a null object, so a press on empty screen counts as outside the focused field.
bool IsAtOrBelow(const SceneObject* o, const SceneObject& ancestor) {
    for (; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}
} // namespace

UiEventSystem& UiEventSystem::Get() {
    Runtime& runtime = Runtime::Current();
    if (auto* system = runtime.GetSystem<UiEventSystem>()) return *system;
    return runtime.AddSystem(std::make_unique<UiEventSystem>());
}

// Does not add the system, so a grid disabled with no runtime, or before first use, does not
// create one.
UiEventSystem* UiEventSystem::TryGet() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->GetSystem<UiEventSystem>() : nullptr;
}

void UiEventSystem::AddCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void UiEventSystem::RemoveCanvas(Canvas* canvas) { std::erase(_canvases, canvas); }

const std::vector<Canvas*>& UiEventSystem::Canvases() const {
    // Starts from the enabling order on each call, so equal sort orders fall back to it even after
    // a sortOrder has changed: orders 2, 0, 2 become 0, 2, 2 with the first 2 still ahead. The
    // returned reference is to this shared buffer, which the next call rewrites.
    _ordered = _canvases;
    // Insertion sort: stable, a handful of canvases, and no buffer to allocate.
    for (size_t i = 1; i < _ordered.size(); ++i)
        for (size_t j = i; j > 0 && _ordered[j]->sortOrder < _ordered[j - 1]->sortOrder; --j)
            std::swap(_ordered[j], _ordered[j - 1]);
    return _ordered;
}

std::vector<Graphic*> UiEventSystem::DrawList() const {
    std::vector<Graphic*> out;
    const auto& canvases = Canvases();
    for (size_t i = 0; i < canvases.size(); ++i) CollectGraphics(canvases[i]->GetSceneObject(), true, out);
    return out;
}

// Graphics that are not raycast targets let the point through to what lies behind them.
Graphic* UiEventSystem::Raycast(glm::vec2 screenPoint) const {
    std::vector<Graphic*> graphics = DrawList();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->ScreenRect().Contains(screenPoint)) return *it;
    return nullptr;
}

bool UiEventSystem::IsPointerOverWidget() const {
    return Raycast(Runtime::Current().input.PointerPosition()) != nullptr;
}

bool UiEventSystem::IsOver(glm::vec2 screenPoint, const SceneObject& widget) const {
    Graphic* hit = Raycast(screenPoint);
    return hit && IsAtOrBelow(&hit->GetSceneObject(), widget);
}

bool UiEventSystem::IsPointerOver(const SceneObject& widget) const {
    return IsOver(Runtime::Current().input.PointerPosition(), widget);
}

InputField* UiEventSystem::FocusedField() const { return _focused.Get(); }

// Focusing the field that already has the focus sends no notice. Otherwise the old field hears of
// its loss before the new one hears of its gain.
void UiEventSystem::Focus(InputField* field) {
    if (_focused.Get() == field) return;
    ClearFocus();
    _focused = field;
    if (field) field->FocusGained();
}

void UiEventSystem::ClearFocus() {
    InputField* field = _focused.Get();
    // Cleared before the notice, so a field that asks during FocusLost finds no focus, and a
    // nested ClearFocus does nothing.
    _focused = nullptr;
    if (field) field->FocusLost();
}

void UiEventSystem::Press(const PointerEvent& e) {
    Graphic* hit = Raycast(e.position);
    SceneObject* hitObject = hit ? &hit->GetSceneObject() : nullptr;
    // Done before the handlers run, so a field that one of them focuses keeps the focus.
    if (InputField* field = _focused.Get(); field && !IsAtOrBelow(hitObject, field->GetSceneObject())) ClearFocus();

    SceneObject* target = FindHandlerObject<PointerDownHandler>(hitObject);
    // An object with only a click handler takes the press too; no down handler hears of it, but
    // the release needs it for the tap.
    if (!target) target = FindHandlerObject<PointerClickHandler>(hitObject);
    _pressed = target;
    _pressPosition = e.position;
    if (!target) return;
    PointerEventData data{e.position, e.position, e.touchId};
    Deliver<PointerDownHandler>(*target, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiEventSystem::Release(const PointerEvent& e) {
    SceneObject* pressed = _pressed.Get();
    // Cleared before delivery, so PressedObject() is already null while the up handlers run.
    _pressed = nullptr;
    if (!pressed) return;
    PointerEventData data{e.position, _pressPosition, e.touchId};
    Deliver<PointerUpHandler>(*pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(data); });

    // Tested after the up handlers, so the tap goes by the widgets as those handlers left them.
    // Sliding off a button before letting go gives it a release but no tap.
    Graphic* hit = Raycast(e.position);
    SceneObject* clickTarget = FindHandlerObject<PointerClickHandler>(hit ? &hit->GetSceneObject() : nullptr);
    if (clickTarget == pressed)
        Deliver<PointerClickHandler>(*pressed, "OnPointerClick",
                                     [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}

// Moves with no press held are dropped.
void UiEventSystem::Drag(const PointerEvent& e) {
    SceneObject* pressed = _pressed.Get();
    if (!pressed) return;
    PointerEventData data{e.position, _pressPosition, e.touchId};
    Deliver<PointerDragHandler>(*pressed, "OnPointerDrag", [&](PointerDragHandler& h) { h.OnPointerDrag(data); });
}

void UiEventSystem::AddGrid(UiGrid* grid) {
    if (std::find(_grids.begin(), _grids.end(), grid) == _grids.end()) _grids.push_back(grid);
}

void UiEventSystem::RemoveGrid(UiGrid* grid) { std::erase(_grids, grid); }

// Canvases come first, because a grid's column count depends on the size and scale its canvas
// gives it.
void UiEventSystem::Arrange() {
    // By index: a layout that enables a canvas renews the list.
    const auto& canvases = Canvases();
    for (size_t i = 0; i < canvases.size(); ++i) canvases[i]->RefreshLayout();
    // A copy, so a grid added or removed during the loop does not disturb it.
    std::vector<UiGrid*> grids = _grids;
    for (UiGrid* grid : grids) grid->Arrange();
}

void UiEventSystem::LateFrame() { Arrange(); }

void UiEventSystem::UiPass() {
    // Hit tests need the rectangles of the current screen size, so layout comes before the events.
    Arrange();
    Input& input = Runtime::Current().input;
    for (const PointerEvent& e : input.FrameEvents()) {
        if (e.type == PointerEvent::Type::Down) Press(e);
        else if (e.type == PointerEvent::Type::Up) Release(e);
        else Drag(e);
    }
    // Looked up after the pointer events, so a field focused by this frame's press gets this
    // frame's text. A replay skips the keyboard, and a field no longer live gives up the focus.
    if (InputField* field = _focused.Get(); field && !Runtime::Current().Replaying()) {
        if (field->IsLive()) field->ApplyKeyboard(input.FrameText(), input.FrameKeys());
        else ClearFocus();
    }
    // Told here rather than in Update, so that a frozen game (its pause panel open) hears it too.
    const auto& keys = input.FrameKeys();
    // Raised at most once a frame, however many Back keys it holds.
    if (std::find(keys.begin(), keys.end(), Input::Key::Back) != keys.end()) backPressed.Raise();
}

// Forgets the press and the focus without telling anyone: no release or FocusLost is sent.
void UiEventSystem::AfterSceneLoad() {
    _pressed = nullptr;
    _focused = nullptr;
}

} // namespace Engine
