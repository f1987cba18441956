#include <nlohmann/json.hpp>

#include "Engine/Base/Json.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Nodes/Button.h"
#include "Tests/Support/EngineTest.h"

namespace vorpa {
namespace {

using testing::ElementsAre;

struct Journal {
    std::vector<std::string> lines;
};

class Panel : public Layer {
public:
    bool onAssignMemberVariable(Node*, std::string_view name, Node* node) override {
        return MemberBinder{name, node}("_inner", inner)("_lamp", lamps);
    }
    Handler onResolveControlSelector(Node*, std::string_view name) override {
        return HandlerBinder{this, name}("touchGo", &Panel::touchGo);
    }
    Handler onResolveCallFuncSelector(Node*, std::string_view name) override {
        return HandlerBinder{this, name}("leave", &Node::removeFromParent);
    }
    void onNodeLoaded() override { note(name() + " in " + (parent() ? parent()->name() : "nothing")); }

    Ref<Panel> inner;
    std::array<Ref<Node>, 2> lamps;

private:
    static void note(std::string line) { director().service<Journal>().lines.push_back(std::move(line)); }
    void touchGo(Node* sender) { note("go " + std::to_string(sender->tag())); }
};

class Layouts : public EngineTest {
protected:
    Layouts() {
        layoutRegistry().add<Panel>("Panel");
        write("inner.lytb", R"({"class": "Panel", "children": [{"member": "_lamp2", "at": [10, 0]}], "timelines": {
            "slide": {"tracks": {"_lamp2": {"offset": [[0, [0, 0]], [1, [60, 0]]]}}},
            "fade": {"tracks": {"_lamp2": {"opacity": [[0, 255], [0.5, 0]]}}},
            "blink": {"loop": true, "duration": 0.2, "tracks": {"root": {"visible": [[0, true], [0.1, false]]}}},
            "leave": {"calls": [[0.1, "leave"]], "tracks": {"_lamp2": {"offset": [[0, [0, 0]], [1, [60, 0]]]}}}}})");
        write("outer.lytb", R"({"class": "Panel", "name": "outer", "children": [
            {"type": "embed", "file": "inner", "member": "_inner"}, {"type": "embed", "file": "inner", "name": "twin"},
            {"type": "button", "handler": "touchGo", "tag": 4, "at": [50, 50], "size": [20, 20]}]})");
    }

    void writeBytes(const std::string& name, const std::string& bytes) {
        writeFileAtomically(packaged.path() / name, bytes);
    }
    void write(const std::string& name, const char* json) {
        std::string bytes;
        Json::to_cbor(Json::parse(json), bytes);
        writeBytes(name, bytes);
    }
};

TEST_F(Layouts, BindMembersAndHandlersToTheRootOfTheirOwnFile) {
    layoutRegistry().add<Layer>("Panel");
    const Panel* outer = scene().addChild(readLayout<Panel>("outer"));
    ASSERT_TRUE(outer) << "the class registered first for a name stays";
    EXPECT_FALSE(outer->lamps[1]);
    EXPECT_EQ(outer->inner->lamps[1]->position(), Vec2(10, 0));
    director().touchBegan({50, 50});
    director().touchEnded({50, 50});
    EXPECT_THAT(director().service<Journal>().lines,
                ElementsAre("_inner in outer", "twin in outer", "outer in nothing", "go 4"));
}

TEST_F(Layouts, EachEmbeddedFilePlaysItsOwnTimelines) {
    const Panel* outer = scene().addChild(readLayout<Panel>("outer.lytb"));
    Panel& inner = *outer->inner;
    std::vector<std::string> completed;
    inner.playTimeline("slide");
    inner.timelines().setOnComplete([&] { completed.emplace_back(inner.timelines().completed()); });
    inner.playTimeline("missing");
    expectWarning("no timeline \"missing\" in \"inner.lytb\"");
    inner.stopAllActions();
    wait(0.5);
    EXPECT_FLOAT_EQ(inner.lamps[1]->position().x, 40);
    EXPECT_EQ(outer->findChild("twin")->childAt(0)->position().x, 10);

    inner.playTimeline("fade");
    EXPECT_EQ(inner.lamps[1]->position().x, 10);
    wait(2);
    EXPECT_EQ(inner.lamps[1]->opacity(), 0);
    inner.playTimeline("blink");
    wait(0.55);
    EXPECT_FALSE(inner.isVisible());
    EXPECT_THAT(completed, ElementsAre("fade", "blink", "blink"));
}

TEST_F(Layouts, TimelinesTimersAndActionsKeepOneClock) {
    Panel& inner = *scene().addChild(readLayout<Panel>("outer"))->inner;
    std::string ended;
    inner.playTimeline("slide", [&] { ended += 't'; });
    inner.after(1, [&] { ended += 'c'; });
    inner.run(act::sequence({act::delay(1), act::call([&] { ended += 'a'; })}));
    step(59);
    EXPECT_EQ(ended, "");
    step();
    std::ranges::sort(ended);
    EXPECT_EQ(ended, "act");
}

TEST_F(Layouts, ATimelineMayRemoveItsOwnNodeOrAnother) {
    Panel* outer = scene().addChild(readLayout<Panel>("outer"));
    const Ref<Panel> inner = outer->inner;
    Node* twin = outer->findChild("twin");
    inner->playTimeline("leave", [] { ADD_FAILURE() << "a removed node's timeline went on"; });
    twin->playTimeline("fade", [twin] { twin->removeFromParent(); });
    wait(1.5);
    EXPECT_FALSE(inner->isOnStage());
    EXPECT_FLOAT_EQ(inner->lamps[1]->position().x, 16);
    EXPECT_FALSE(outer->findChild("twin"));
}

TEST_F(Layouts, WhatIsMissingOrDamagedIsNamed) {
    writeBytes("cut.lytb", "\xa2\x65");
    writeBytes("deep.lytb", std::string(200000, '\x81'));
    write("list.lytb", "[1]");
    write("shape.lytb", R"({"children": [{"at": "here"}]})");
    write("stranger.lytb", R"({"class": "Loading"})");
    for (const std::string name : {"absent", "OUTER", "cut", "deep", "list", "shape", "stranger"}) {
        EXPECT_FALSE(readLayout(name)) << name;
        expectWarning(name + ".lytb");
    }
    // Read together with others that one file embeds, each is named all the same, and the rest are built.
    write("many.lytb", R"({"children": [{"type": "embed", "file": "inner"}, {"type": "embed", "file": "cut"},
        {"type": "embed", "file": "absent"}, {"type": "embed", "file": "deep"}, {"type": "embed", "file": "inner"},
        {"type": "sprite", "image": "absent.png"}]})");
    const Ref<Node> many = readLayout("many");
    ASSERT_TRUE(many);
    EXPECT_EQ(many->children().size(), 3U);
    for (const char* name : {"cut.lytb", "absent.lytb", "deep.lytb", "absent.png"})
        expectWarning(name);

    write("loose.lytb",
          R"({"class": "Panel", "children": [{"member": "_lamp3"}, {"type": "button", "handler": "touchNo"},
        {"type": "embed", "file": "ring"}]})");
    write("ring.lytb", R"({"children": [{"type": "embed", "file": "ring"}]})");
    EXPECT_TRUE(readLayout("loose"));
    for (const char* name : {"_lamp3", "touchNo", "ring.lytb"})
        expectWarning(name);
}

}  // namespace
}  // namespace vorpa
