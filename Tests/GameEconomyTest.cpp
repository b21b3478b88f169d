// Side resources and price tags.
#include "Engine/Ui/Text.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Buildings/FactoryBuilding.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "GameTestKit.h"

using namespace Game;
using S = GameProcessStateEnum;

namespace {

// Checks how each side earns and spends gears and rockets, and how a price tag reacts to the gears
// of its side. The helpers put a player's and an opponent's stock into one scene, and the tests
// drive them through shared phase and destruction events, so each stock has to pick out what
// concerns its own side. Changes then reach listeners through GearsChanged and RocketsChanged, and
// some listeners here change the stock again in the middle of a notification.
class GameEconomy : public GameTest::RuntimeFixture {
protected:
    BaseResources* Side(bool isPlayer) {
        return Add<BaseResources>(Object(isPlayer ? "Player" : "Enemy"), [&](BaseResources& r) {
            r.isPlayer = isPlayer;
            r.initGearsCount = 10;
            r.gearsPerRoundGearsCount = 4;
            r.gearsPerFactoryBuilding = 3;
            r.gearsPerBuilding = 2;
            r.initRocketsCount = 1;
        });
    }
    template <class T>
    T* Building(bool isPlayer) {
        auto* b = Object("Building")->AddComponent<T>();
        b->isPlayer = isPlayer;
        return b;
    }
    void Announce(S s) { EventRepository::GameProcessStateChanged().Raise(s); }
    void Destroyed(bool isPlayer) {
        // The building raised is a headquarters, neither launcher nor factory, so the ones left
        // standing do not shift later credits. The bounty goes to the other side: Destroyed(false)
        // pays the player's stock.
        EventRepository::BuildingDestroyed().Raise(Building<HeadquartersBuilding>(isPlayer), isPlayer);
    }
};

TEST_F(GameEconomy, CreditsByPhase) {
    auto* mine = Side(true);
    auto* theirs = Side(false);
    std::vector<int> gearNews, rocketNews;
    auto g = mine->GearsChanged.Add([&](int n) { gearNews.push_back(n); });
    auto r = mine->RocketsChanged.Add([&](int n) { rocketNews.push_back(n); });

    Building<RocketBuilding>(true);
    Building<RocketBuilding>(true)->GetSceneObject().SetActive(false); // inactive: not counted
    Building<RocketBuilding>(false);
    Building<FactoryBuilding>(false);

    struct Step {
        const char* what;
        std::function<void()> act;
        int gear, rockets, theirGear;
    };
    // Each step starts from the stock the one before left, so the order is part of the test. The
    // player's first build gives 10 plus 3 destroyed buildings at 2 each, 16; the second adds 4
    // for the round and 2 factories at 3 each, 26.
    const Step steps[] = {
        {"battle: one launcher plus the base", [&] { Announce(S::Battle); }, 0, 2, 0},
        {"phases without credit",
         [&] {
             for (S s : {S::Init, S::Vs, S::TapToPlay, S::BattleReady}) Announce(s);
         },
         0, 2, 0},
        {"three of theirs and one of mine destroyed",
         [&] {
             Destroyed(false);
             Destroyed(false);
             Destroyed(false);
             Destroyed(true);
         },
         0, 2, 0},
        {"first build: base, no factory, bounty", [&] { Announce(S::Build); }, 10 + 6, 2, 10 + 3 + 2},
        {"second battle adds to what is left", [&] { Announce(S::Battle); }, 16, 4, 15},
        {"two factories of mine",
         [&] {
             Building<FactoryBuilding>(true);
             Building<FactoryBuilding>(true);
         },
         16, 4, 15},
        {"second build: round amount, bounty not paid twice", [&] { Announce(S::Build); }, 16 + 4 + 6, 4, 15 + 4 + 3},
        {"a spend larger than the gears leaves 0", [&] { EXPECT_EQ(mine->AddGears(-100), 0); }, 0, 4, 22},
        {"rockets clamp too", [&] { EXPECT_EQ(mine->AddRockets(-5), 0); }, 0, 0, 22},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(mine->Gear(), s.gear) << s.what;
        EXPECT_EQ(mine->Rockets(), s.rockets) << s.what;
        EXPECT_EQ(theirs->Gear(), s.theirGear) << s.what;
    }
    // One entry per change: phases and destructions that credit nothing raise nothing, and a
    // clamped spend reports the 0 it reached.
    EXPECT_EQ(gearNews, (std::vector<int>{16, 26, 0}));
    EXPECT_EQ(rocketNews, (std::vector<int>{2, 4, 0}));
}

TEST_F(GameEconomy, ListenerThatSpendsSeesItsOwnChange) {
    auto* mine = Side(true);
    mine->AddGears(5);
    auto spend = mine->GearsChanged.Add([&](int n) {
        // Adding 3 to 5 tells 8. The spend in here raises again with 2, which does not match, so
        // the nesting ends there.
        if (n == 8) mine->AddGears(-6);
    });
    EXPECT_EQ(mine->AddGears(3), 2); // the count after the listeners ran
}

TEST_F(GameEconomy, PriceOverlayFollowsGears) {
    auto* mine = Side(true);
    auto* overlay = Object("Overlay");
    auto* label = Object("Label")->AddComponent<Engine::Text>();
    label->SetText("authored");
    // Heard before the tag: answers 7 gears by spending 3, so the tag is told 7 after 4 is left.
    auto spender = mine->GearsChanged.Add([&](int n) {
        if (n == 7) mine->AddGears(-3);
    });
    auto* tag = Add<BuildingPrice>(Object("Tag"), [&](BuildingPrice& p) {
        p.price = 5;
        p.baseResources = mine;
        p.overlay = overlay;
        p.priceText = label;
    });
    EXPECT_EQ(label->GetText(), "5");
    EXPECT_TRUE(overlay->ActiveSelf()); // 0 gears from the start
    for (auto [gears, shown] :
         {std::pair{4, true}, {5, false}, {6, false}, {4, true}, {0, true}, {5, false}, {7, true}}) {
        // Turns the wanted total into a difference. The last pair adds 2 to 5; the spender then
        // leaves 4, below the price of 5, so the overlay must follow the stock at hand and not the
        // 7 it hears last.
        mine->AddGears(gears - mine->Gear());
        EXPECT_EQ(overlay->ActiveSelf(), shown) << gears;
    }
    EXPECT_EQ(mine->Gear(), 4);
    EXPECT_EQ(tag->Price(), 5);

    auto* freeLabel = Object("Free Label")->AddComponent<Engine::Text>();
    freeLabel->SetText("FREE");
    Add<BuildingPrice>(Object("Free"), [&](BuildingPrice& p) {
        // A price of 0 leaves the authored text alone, where the tag above replaced its own with
        // the number.
        p.price = 0;
        p.baseResources = mine;
        p.priceText = freeLabel;
    });
    EXPECT_EQ(freeLabel->GetText(), "FREE");
}

} // namespace
