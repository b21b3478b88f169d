/*
 * Sends pointer input through the UI event system and checks which widget hears it. Input is
 * queued and handled when a frame runs: Press and Release need a Frame after them, while Tap can
 * be checked at once. The targets write entries such as "A.down" into a shared journal, and
 * comparing it shows both the receiver and the order. The later tests do the same with buttons,
 * where listeners and tints are checked, and end with the draw order that hit testing has to agree
 * with.
 */
#include "Engine/Ui/Button.h"
#include "UiTestKit.h"

using namespace UiTest;
using Engine::Button;
using Engine::UiEventSystem;
using Strings = std::vector<std::string>;

class UiEvents : public UiFixture {
protected:
    UiEvents() {
        canvas = MakeCanvas();
        // B overlaps A's right half: x 0..200 is A, 100..300 is B, both 100 high.
        a = Target("A", Root(), {0, 0}, {200, 100});
        b = Target("B", Root(), {100, 0}, {200, 100});
    }
    Engine::SceneObject* Root() { return &canvas->GetSceneObject(); }
    Engine::Canvas* canvas;
    Engine::SceneObject* a;
    Engine::SceneObject* b;
};

TEST_F(UiEvents, TapGoesToTheTopmostLiveTarget) {
    Tap({150, 50});
    EXPECT_EQ(journal, (Strings{"B.down", "B.up", "B.click"})); // the later sibling lies on top
    journal.clear();
    Tap({50, 50});
    EXPECT_EQ(journal, (Strings{"A.down", "A.up", "A.click"}));
    journal.clear();
    Tap({500, 500});
    EXPECT_TRUE(journal.empty());

    // Two ways to take B out of hit testing: clearing raycastTarget and disabling the image. Both
    // let the tap through to A. Disabling only the handler, as further down, leaves the image in
    // the way.
    b->GetComponent<Engine::Image>()->raycastTarget = false;
    Tap({150, 50});
    EXPECT_EQ(journal, (Strings{"A.down", "A.up", "A.click"}));
    b->GetComponent<Engine::Image>()->raycastTarget = true;
    journal.clear();
    b->GetComponent<Engine::Image>()->SetEnabled(false);
    Tap({150, 50});
    EXPECT_EQ(journal, (Strings{"A.down", "A.up", "A.click"}));
    journal.clear();
    b->GetComponent<Engine::Image>()->SetEnabled(true);
    b->GetComponent<PointerProbe>()->SetEnabled(false); // a target with no live handler swallows the tap
    Tap({150, 50});
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiEvents, HigherSortOrderCanvasLiesOnTop) {
    Engine::Canvas* over = MakeCanvas("Over", 5);
    // C covers x 150..160 and y 0..10, where A and B overlap, so all three compete for the tap.
    // Canvas order is compared before sibling order: 5 puts C above B and -1 puts it below.
    Target("C", &over->GetSceneObject(), {150, 0}, {10, 10});
    Tap({155, 5});
    EXPECT_EQ(journal, (Strings{"C.down", "C.up", "C.click"}));
    over->sortOrder = -1;
    journal.clear();
    Tap({155, 5});
    EXPECT_EQ(journal, (Strings{"B.down", "B.up", "B.click"}));
}

TEST_F(UiEvents, ReleaseElsewhereIsNoTap) {
    Press({50, 50});
    rt.Frame();
    EXPECT_EQ(journal, (Strings{"A.down"}));
    EXPECT_EQ(UiEventSystem::Get().PressedObject(), a);
    // The up event goes to the widget that was pressed, not to the one under the pointer. A click
    // needs both to be the same, so B hears nothing at all.
    Release({250, 50}); // over B
    rt.Frame();
    EXPECT_EQ(journal, (Strings{"A.down", "A.up"}));
    EXPECT_EQ(a->GetComponent<PointerProbe>()->lastPressPosition, glm::vec2(50, 50));
    journal.clear();

    Press({250, 50});
    rt.Frame();
    rt.Frame();
    Release({260, 60}); // a later frame, same widget: a tap
    rt.Frame();
    EXPECT_EQ(journal, (Strings{"B.down", "B.up", "B.click"}));
}

TEST_F(UiEvents, TapOnAChildLabelReachesTheParentHandler) {
    // The label stretches over the whole of B and is hit first. It has no handler of its own, so
    // the events climb to its parent.
    Engine::SceneObject* label = Widget("Label", b, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                        [](Engine::SceneObject& o) { o.AddComponent<Engine::Text>(); });
    ASSERT_TRUE(UiEventSystem::Get().IsOver({250, 50}, *b));
    ASSERT_EQ(&UiEventSystem::Get().Raycast({250, 50})->GetSceneObject(), label);
    Tap({250, 50});
    EXPECT_EQ(journal, (Strings{"B.down", "B.up", "B.click"}));
    rt.input.Queue({Engine::PointerEvent::Type::Move, {250, 50}, 0});
    rt.Frame();
    // The ray hits the label, yet the pointer counts as over B, because a hit on a descendant
    // counts for the parent.
    EXPECT_TRUE(UiEventSystem::Get().IsPointerOver(*b));
    EXPECT_FALSE(UiEventSystem::Get().IsPointerOver(*a));
    EXPECT_TRUE(UiEventSystem::Get().IsPointerOverWidget());
}

TEST_F(UiEvents, ButtonListenersChangedDuringATap) {
    Engine::SceneObject* o =
        Widget("Ok", Root(), {{0, 0}, {0, 0}, {0, 0}, {400, 400}, {100, 100}}, [](Engine::SceneObject& w) {
            w.AddComponent<Engine::Text>();
            w.AddComponent<Button>();
        });
    Button* button = o->GetComponent<Button>();
    Strings calls;
    // Declared before the first listener, which captures both by reference and uses them during
    // the tap.
    Engine::Connection second, third;
    Engine::Connection first = button->onClick.Add([&] {
        calls.push_back("first");
        second.Disconnect(); // still called by this tap: the list was taken when it began
        third = button->onClick.Add([&] { calls.push_back("third"); });
    });
    second = button->onClick.Add([&] { calls.push_back("second"); });
    Tap({450, 450});
    EXPECT_EQ(calls, (Strings{"first", "second"}));
    calls.clear();
    // The first listener runs again, so it disconnects a connection that is already cut, which
    // must do no harm. It also adds another "third" that has to wait for the next tap, so the word
    // appears once.
    Tap({450, 450});
    EXPECT_EQ(calls, (Strings{"first", "third"}));

    calls.clear();
    button->RemoveAllListeners();
    Tap({450, 450});
    EXPECT_TRUE(calls.empty());
}

TEST_F(UiEvents, NonInteractableButtonSwallowsTapsAndShowsDisabledTint) {
    Engine::SceneObject* o =
        Widget("Ok", Root(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 100}}, [](Engine::SceneObject& w) {
            w.AddComponent<Engine::Text>()->color = {1, 0, 0, 1};
            w.AddComponent<Button>();
        });
    Button* button = o->GetComponent<Button>();
    auto* label = o->GetComponent<Engine::Text>();
    int clicks = 0;
    Engine::Connection c = button->onClick.Add([&] { ++clicks; });

    Press({10, 10});
    rt.Frame();
    EXPECT_TRUE(button->IsPressed());
    // The tint multiplies the label's own colour component by component and leaves the stored
    // colour alone, so releasing brings back plain red.
    EXPECT_EQ(label->DrawColor(), glm::vec4(1, 0, 0, 1) * button->pressedColor);
    Release({10, 10});
    rt.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(label->DrawColor(), glm::vec4(1, 0, 0, 1));

    // The button must still take the hit while it refuses the click. If it dropped out of hit
    // testing, the tap at (10, 10) would reach A beneath it.
    button->interactable = false;
    Tap({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty()); // A and B below got nothing either
    EXPECT_EQ(label->DrawColor(), glm::vec4(1, 0, 0, 1) * button->disabledColor);

    button->interactable = true;
    button->SetEnabled(false); // a disabled button no longer handles taps; they fall to nothing
    Tap({10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, DrawListIsBackToFront) {
    Engine::SceneObject* inner = Widget("Inner", a, {}, [](Engine::SceneObject& o) { o.AddComponent<Engine::Text>(); });
    std::vector<Engine::SceneObject*> order;
    for (Engine::Graphic* g : UiEventSystem::Get().DrawList()) order.push_back(&g->GetSceneObject());
    // A parent comes before its children, and a whole subtree before the next sibling. The last
    // entry is on top, which matches B winning the tap where it overlaps A.
    EXPECT_EQ(order, (std::vector<Engine::SceneObject*>{a, inner, b}));
    // Deactivating A also hides Inner, so only B is left of the three.
    a->SetActive(false);
    EXPECT_EQ(UiEventSystem::Get().DrawList().size(), 1u);
}
