/*
 * Gives each test a fresh runtime, builders for canvases and widgets, and simulated pointer input.
 * Objects are built inactive, filled in and then activated, so components start with their final
 * values. Pointer events are queued on the runtime's input and handled when a frame runs; probes
 * on the target widgets then write what they received to the fixture's journal, where a test can
 * check the order.
 */
#pragma once
// A runtime with a canvas and helpers to build widgets and tap them, for the user-interface tests.
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/PointerClickHandler.h"
#include "Engine/Ui/PointerDownHandler.h"
#include "Engine/Ui/PointerUpHandler.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/UiEventSystem.h"
#include "Engine/Ui/UiRect.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace UiTest {

// Tests fill this by position in braces, so the order of the fields matters. Offsets and sizes are
// in layout units; an empty place is a 100x100 widget centred in its parent.
struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0};
    glm::vec2 size{100, 100};
};

// Writes "<name>.down", "<name>.up" and "<name>.click" to a shared journal.
class PointerProbe : public Engine::Component,
                     public Engine::PointerDownHandler,
                     public Engine::PointerUpHandler,
                     public Engine::PointerClickHandler {
    SKY_COMPONENT(PointerProbe, Engine::Component)
public:
    // Not owned; while it is null the probe records nothing. Probes made by Target share one
    // journal, which gives the order of events across widgets.
    std::vector<std::string>* journal = nullptr;
    // Stays at -1 until the first release, then holds where that press began, not where it ended.
    glm::vec2 lastPressPosition{-1};
    void OnPointerDown(const Engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const Engine::PointerEventData& d) override {
        lastPressPosition = d.pressPosition;
        Note("up");
    }
    void OnPointerClick(const Engine::PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(Name() + "." + what);
    }
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        rt.MakeCurrent();
        rt.screen.width = 720;
        rt.screen.height = 1280;
    }

    // The canvas belongs to its scene object, so callers must not delete the returned pointer.
    Engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        Engine::SceneObject* o = rt.GetScene().CreateObject(name);
        o->SetActive(false);
        auto* canvas = o->AddComponent<Engine::Canvas>();
        canvas->sortOrder = sortOrder;
        o->SetActive(true);
        return canvas;
    }

    // A widget built inactive, so its UiRect is placed from the values given here at creation.
    Engine::SceneObject* Widget(const std::string& name, Engine::SceneObject* parent, const Place& p,
                                const std::function<void(Engine::SceneObject&)>& extra = {}) {
        Engine::SceneObject* o = rt.GetScene().CreateObject(name, parent);
        o->SetActive(false);
        auto* r = o->AddComponent<Engine::UiRect>();
        r->anchorMin = p.anchorMin;
        r->anchorMax = p.anchorMax;
        r->pivot = p.pivot;
        r->anchoredPosition = p.position;
        r->sizeDelta = p.size;
        // Runs after the rectangle is filled in and before activation, so components added here
        // also get their fields first. The test is needed because calling an empty std::function
        // throws.
        if (extra) extra(*o);
        o->SetActive(true);
        return o;
    }

    // A widget at the bottom-left corner offset by `min`, `size` big, with a raycast-target image
    // and a probe that journals what it receives.
    Engine::SceneObject* Target(const std::string& name, Engine::SceneObject* parent, glm::vec2 min, glm::vec2 size) {
        // With anchors and pivot at zero, min is the offset from the parent's bottom-left corner,
        // in layout units. Capturing by reference is fine, as Widget calls the lambda before it
        // returns.
        return Widget(name, parent, {{0, 0}, {0, 0}, {0, 0}, min, size}, [&](Engine::SceneObject& o) {
            o.AddComponent<Engine::Image>();
            o.AddComponent<PointerProbe>()->journal = &journal;
        });
    }

    // Only queues the event, at a position in pixels; the caller has to run a frame before
    // checking anything.
    void Press(glm::vec2 p) { rt.input.Queue({Engine::PointerEvent::Type::Down, p, 0}); }
    void Release(glm::vec2 p) { rt.input.Queue({Engine::PointerEvent::Type::Up, p, 0}); }
    // Press and release go into the same frame, so both must be handled in order within it.
    void Tap(glm::vec2 p) {
        Press(p);
        Release(p);
        rt.Frame();
    }

    Engine::Runtime rt;
    std::vector<std::string> journal;
};

// Compares each coordinate separately, so a failure names the one that is off. It is inline
// because several test sources include this header.
inline void ExpectRect(const Engine::PixelRect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_FLOAT_EQ(r.min.x, min.x);
    EXPECT_FLOAT_EQ(r.min.y, min.y);
    EXPECT_FLOAT_EQ(r.size.x, size.x);
    EXPECT_FLOAT_EQ(r.size.y, size.y);
}

} // namespace UiTest
