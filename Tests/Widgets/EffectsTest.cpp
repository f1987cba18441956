/*
 * Checks effects that finish some time after they are started: chips that credit money when they
 * land, timelines with a delayed start, and pictures fetched from a server. Each test starts one,
 * lets a measured time or a few frames pass, and looks at what has happened by then. Several of
 * them change the request or remove its target in between, as late results must not reach
 * something that has moved on.
 */
#include <nlohmann/json.hpp>

#include "Classes/Core/Events.h"
#include "Classes/Widgets/BaseAnimationNode.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/CollectPotBonusChipEffect.h"
#include "Classes/Widgets/RemotePicture.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Platform/Files.h"
#include "Tests/Support/Pngs.h"
#include "Tests/Support/StageTest.h"

namespace vorpa {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ChipFlights : public StageTest {
protected:
    // Declared before the subscription that writes to it, so it is built first and destroyed last.
    std::vector<Chips> credited;
    Subscription topBar =
        subscribe(events::kIncreaseMoney, [this](const MoneyChange& change) { credited.push_back(change.balance); });
};

// The 2000 lands between 0.5 and 0.65 seconds, the pot bonus between 0.65 and 0.95. The further
// second lets the remaining chips land, which must credit nothing more and leave the scene empty.
TEST_F(ChipFlights, EachCreditsOnceAtItsFirstLandingAndLeavesNothingBehind) {
    CollectChipEffect::start(2000, {565, 30});
    CollectPotBonusChipEffect::start(5'000'000'000, {800, 420});
    pilot.wait(0.5);
    shot("chips");
    EXPECT_THAT(credited, IsEmpty());
    pilot.wait(0.15);
    EXPECT_THAT(credited, ElementsAre(2000));
    pilot.wait(0.3);
    EXPECT_THAT(credited, ElementsAre(2000, 5'000'000'000));

    pilot.wait(1);
    EXPECT_EQ(credited.size(), 2u);
    EXPECT_THAT(scene().children(), IsEmpty());
}

TEST_F(ChipFlights, OneGoesWithItsScene) {
    CollectChipEffect::start(2000, {565, 30});
    // Clears the stage before the first chip can land, so the credit must be dropped with the
    // flight.
    pilot.wait(0.3);
    clearStage();
    pilot.wait(1);
    EXPECT_THAT(credited, IsEmpty());
}

// Builds a hidden node with two timelines of one second each, so a start shows as the node
// becoming visible.
class Animations : public StageTest {
protected:
    Animations() {
        std::string bytes;
        Json::to_cbor(Json::parse(R"({"class": "BaseAnimationNode", "visible": false,
                                      "timelines": {"a": {"duration": 1}, "b": {"duration": 1}}})"),
                      bytes);
        files().write("effect.lytb", bytes);
        effect = scene().addChild(readLayout<BaseAnimationNode>("effect.lytb"));
    }

    BaseAnimationNode* effect = nullptr;
};

// The second request comes at 0.25 but keeps the first one's start at 0.5: still hidden at 0.45,
// the node plays "b" at 0.55. `stopAnimate` does not cancel the waiting start. By 0.85 the node is
// hidden again although its timeline is still running.
TEST_F(Animations, OneDelayedStartPlaysTheLatestNameAndHidesOnTime) {
    effect->runAnimationsSequenceNamed("a", 0.5, 0);
    pilot.wait(0.25);
    effect->runAnimationsSequenceNamed("b", 0.5, 0.8);
    effect->stopAnimate();
    pilot.wait(0.2);
    EXPECT_FALSE(effect->isVisible());

    pilot.wait(0.1);
    EXPECT_TRUE(effect->isVisible());
    EXPECT_EQ(effect->timelines().playing(), "b");
    pilot.wait(0.3);
    EXPECT_FALSE(effect->isVisible());
    EXPECT_TRUE(effect->isPlaying());
}

// The callback is given once, with "a", and also hears "b" finish. After the reset the third
// timeline ends unheard, which leaves two. Each wait is a little longer than the one-second
// timeline.
TEST_F(Animations, ACallbackHearsLaterTimelinesUntilItIsReset) {
    int completions = 0;
    effect->runAnimationsSequenceNamedAndCallback("a", [&] { ++completions; });
    pilot.wait(1.1);
    effect->runAnimationsSequenceNamed("b");
    pilot.wait(1.1);
    effect->resetAnimationCompletedCallback();
    effect->runAnimationsSequenceNamed("a");
    pilot.wait(1.1);
    EXPECT_EQ(completions, 2);
}

class RemotePictures : public StageTest {
protected:
    /// Asks for an address that the server answers with `bytes`.
    void show(const std::string& name, const std::string& bytes) {
        server.replaceAnswers(bytes, {"/pictures/" + name});
        RemotePicture::show(*sprite, server.url() + "/pictures/" + name);
    }
    bool showsStandIn() const { return sprite->frame().texture == standIn; }

    std::string picture = *files().read("server/pictures/ad_sale.png");  // a PNG, as a server sends
    Ref<Sprite> sprite = put<Sprite>("res/Eff/stars.png");
    // Taken from the sprite before any download, and so declared after it.
    std::shared_ptr<Texture> standIn = sprite->frame().texture;
};

TEST_F(RemotePictures, APictureFillsTheBoxAndIsFetchedOnce) {
    sprite->setContentSize({30, 20});
    show("ada.png", picture);
    pilot.step(2);
    EXPECT_FALSE(showsStandIn());
    EXPECT_EQ(sprite->contentSize(), (Size{30, 20}));

    // The same address again must show the picture without a second request. The sprite also keeps
    // its 30 x 20 box whatever size the picture has.
    show("ada.png", picture);
    pilot.step(2);
    EXPECT_THAT(server.downloads(), ElementsAre("/pictures/ada.png"));
}

TEST_F(RemotePictures, TheStandInReturnsForAnythingButAPictureOfModestSize) {
    show("ada.png", picture);
    pilot.step(2);
    show("damaged.png", picture.substr(0, 40));
    pilot.step(2);
    EXPECT_TRUE(showsStandIn());
    // The picture itself is good; three megabytes of spaces after it make the answer too large.
    show("huge.png", picture + std::string(3 << 20, ' '));
    pilot.step(2);
    EXPECT_TRUE(showsStandIn());
    // A few kilobytes that would inflate to megabytes past the one pixel, and hold the download thread seconds.
    expectWarning("/pictures/endless.png\" holds more data than its 1x1 pixels");
    show("endless.png", pngOf(1, 1, 8, 6, false, 64 << 20));
    pilot.step(2);
    EXPECT_TRUE(showsStandIn());
    // A file that exists and holds a picture is refused too, because of its address.
    RemotePicture::show(*sprite, "file://" + files().resolve("res/Eff/stars.png")->string());
    pilot.step(2);
    EXPECT_TRUE(showsStandIn());
}

TEST_F(RemotePictures, StaleAndLateDownloadsAreDropped) {
    show("first.png", picture);
    // An empty address withdraws the request before its answer has come, so the picture must not
    // appear afterwards.
    RemotePicture::show(*sprite, "");
    pilot.step(2);
    EXPECT_TRUE(showsStandIn());

    show("second.png", picture);
    // The test lets go of the sprite while its download is under way. There is nothing left to
    // compare, so the test passes if the late answer does no harm.
    sprite->removeFromParent();
    sprite = nullptr;
    pilot.step(2);
}

}  // namespace
}  // namespace vorpa
