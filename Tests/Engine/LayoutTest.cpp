/*
 * Writes small layout files into a temporary package, reads them back as node trees and checks
 * what was built, bound, played or refused. Most layouts are given as JSON text and stored as
 * CBOR, while damaged ones are written byte by byte. Panel stands for a game's own class: the
 * reader hands it members and handlers by name, and it notes its loading in a Journal that the
 * test reads afterwards. The timeline tests advance the clock by hand and compare positions and
 * opacities with sums from the keyframes. The last tests check the limits on nodes, bytes,
 * timelines and embedding, from both sides where a smaller layout must still be read.
 */
#include <nlohmann/json.hpp>

#include "Engine/Base/Json.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/LayoutFile.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/ClipNode.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/ScrollView.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Platform/PackageInstaller.h"
#include "Tests/Engine/DrawingTest.h"
#include "Tests/Support/Zips.h"

namespace vorpa {
namespace {

using testing::ElementsAre;

// Reached as a service of the director, so a Panel made by the layout reader can write to it
// without knowing the test.
struct Journal {
    std::vector<std::string> lines;
};

class Panel : public Layer {
public:
    bool onAssignMemberVariable(Node*, std::string_view name, Node* node) override {
        // The array takes numbered names that count from 1: "_lamp2" fills lamps[1], and "_lamp3"
        // finds no place.
        return MemberBinder{name, node}("_inner", inner)("_lamp", lamps);
    }
    Handler onResolveControlSelector(Node*, std::string_view name) override {
        return HandlerBinder{this, name}("touchGo", &Panel::touchGo);
    }
    Handler onResolveCallFuncSelector(Node*, std::string_view name) override {
        return HandlerBinder{this, name}("leave", &Node::removeFromParent);
    }
    // The parent is noted to show when this runs: an embedded panel already hangs in its parent by
    // then, while the root of the file asked for has none yet.
    void onNodeLoaded() override { note(name() + " in " + (parent() ? parent()->name() : "nothing")); }

    // Held by reference count, so a panel or lamp taken off the stage can still be looked at.
    Ref<Panel> inner;
    std::array<Ref<Node>, 2> lamps;

private:
    static void note(std::string line) { director().service<Journal>().lines.push_back(std::move(line)); }
    void touchGo(Node* sender) { note("go " + std::to_string(sender->tag())); }
};

class Layouts : public DrawingTest {
protected:
    Layouts() {
        layoutRegistry().add<Panel>("Panel");
        // "_lamp2" starts at x 10 and "slide" adds up to 60 to it within a second, so its place
        // tells how far the timeline has come. "leave" makes the same move but takes its panel
        // away after 0.1.
        write("inner.lytb", R"({"class": "Panel", "children": [{"member": "_lamp2", "at": [10, 0]}], "timelines": {
            "slide": {"tracks": {"_lamp2": {"offset": [[0, [0, 0]], [1, [60, 0]]]}}},
            "fade": {"tracks": {"_lamp2": {"opacity": [[0, 255], [0.5, 0]]}}},
            "blink": {"loop": true, "duration": 0.2, "tracks": {"root": {"visible": [[0, true], [0.1, false]]}}},
            "leave": {"calls": [[0.1, "leave"]], "tracks": {"_lamp2": {"offset": [[0, [0, 0]], [1, [60, 0]]]}}}}})");
        // The same file is embedded twice, once as a member and once by name, so a test can tell
        // whether the two copies share bindings or timelines.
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

/// What a node and its descendants show of themselves, a line a node.
std::string describe(const Node& node, int depth = 0) {
    const auto [x, y] = node.position();
    // The empty string padded to twice the depth is the indentation. The type's name is included,
    // so a node built as another class shows up as a difference.
    std::string line = fmt::format(
        "{:{}}{} {} {} {} at {},{} size {}x{} scale {},{} turn {} skew {},{} {} "
        "opacity {} colour {},{},{}",
        "", depth * 2, typeid(node).name(), node.name(), node.tag(), node.zOrder(), x, y, node.contentSize().width,
        node.contentSize().height, node.scale().x, node.scale().y, node.rotation(), node.skew().x, node.skew().y,
        node.isVisible(), node.opacity(), node.color().r, node.color().g, node.color().b);
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) line += " image " + sprite->image();
    if (const auto* label = dynamic_cast<const Label*>(&node))
        line += fmt::format(" text {} {}", label->text(), label->fontSize());
    if (const auto* button = dynamic_cast<const Button*>(&node))
        line += fmt::format(" enabled {}", button->isEnabled());
    if (const auto* clip = dynamic_cast<const ClipNode*>(&node)) {
        const Rect region = clip->clipRect();
        line +=
            fmt::format(" region {},{} {}x{}", region.origin.x, region.origin.y, region.size.width, region.size.height);
    }
    // A scroll view's content is described separately, ahead of the children; a view without
    // content is passed over.
    if (const auto* view = dynamic_cast<const ScrollView*>(&node); view && view->content())
        line += "\n" + describe(*view->content(), depth + 1);
    for (const Ref<Node>& child : node.children())
        line += "\n" + describe(*child, depth + 1);
    return line;
}

TEST_F(Layouts, EachTypeTakesItsKeysInTheirOrderAndAFileReadAgainBuildsTheSameNodes) {
    useBakedResources();
    writePicture("dot.png", {{kRed}});
    // Values of unexpected shape are mixed in: the number 250 as a text, and on the button a null
    // opacity and a "flipX" of 3. That key is read for sprites only, so here it does no harm.
    write("kinds.lytb", R"({"class": "Panel", "name": "kinds", "children": [
        {"type": "sprite", "name": "sprite", "image": "dot.png", "size": [4, 6], "at": [1, 2], "anchor": [0, 1],
         "scale": [2, 3], "rotation": 30, "skew": [5, 6], "opacity": 128, "color": "#102030", "z": 3, "tag": 7},
        {"type": "label", "name": "label", "text": 250, "fontSize": 20, "align": "right", "visible": false},
        {"type": "button", "name": "button", "image": "dot.png", "enabled": false, "flipX": 3, "opacity": null},
        {"type": "clip", "name": "clip", "size": [50, 40], "region": [1, 2, 3, 4]},
        {"type": "scroll", "name": "scroll", "direction": "vertical", "content": {"name": "content", "scale": 2}},
        {"type": "nineSlice", "image": "dot.png", "insets": 2, "size": [30, 30]},
        {"type": "embed", "file": "inner", "name": "embedded", "at": [5, 5], "children": [{"name": "added"}]}]})");
    const Ref<Node> first = readLayout("kinds");
    ASSERT_TRUE(first);
    const auto* sprite = dynamic_cast<const Sprite*>(first->findChild("sprite"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), Size(4, 6)) << "the size given after the picture's own";
    EXPECT_EQ(sprite->color(), (Color{0x10, 0x20, 0x30}));
    const auto* label = dynamic_cast<const Label*>(first->findChild("label"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "250");
    EXPECT_FLOAT_EQ(label->fontSize(), 20);
    EXPECT_FALSE(dynamic_cast<const Button&>(*first->findChild("button")).isEnabled())
        << "a button built, with a flag of the wrong shape that only a sprite takes";
    EXPECT_EQ(dynamic_cast<const ClipNode&>(*first->findChild("clip")).clipRect(), (Rect{{1, 2}, {3, 4}}));
    EXPECT_EQ(dynamic_cast<const ScrollView&>(*first->findChild("scroll")).content()->scale(), Vec2(2, 2));
    const Node& embedded = *first->findChild("embedded");
    EXPECT_EQ(embedded.position(), Vec2(5, 5));
    // Children given beside an embed come after those of the embedded file, so "added" is the
    // last.
    EXPECT_EQ(embedded.children().back()->name(), "added");

    // One tree is read before the purge and one after it, and both must match the first.
    const Ref<Node> kept = readLayout("kinds");
    purgeLayouts();
    const Ref<Node> readAgain = readLayout("kinds");
    EXPECT_EQ(describe(*kept), describe(*first));
    EXPECT_EQ(describe(*readAgain), describe(*first));
}

TEST_F(Layouts, BindMembersAndHandlersToTheRootOfTheirOwnFile) {
    // A second class under a name already taken must change nothing; otherwise the root would be a
    // plain Layer and the cast to Panel would fail.
    layoutRegistry().add<Layer>("Panel");
    const Panel* outer = scene().addChild(readLayout<Panel>("outer"));
    ASSERT_TRUE(outer) << "the class registered first for a name stays";
    // "_lamp2" belongs to the embedded file, so it is bound to that file's root and the outer
    // panel's own array stays empty.
    EXPECT_FALSE(outer->lamps[1]);
    EXPECT_EQ(outer->inner->lamps[1]->position(), Vec2(10, 0));
    director().touchBegan({50, 50});
    director().touchEnded({50, 50});
    // Embedded files finish loading before the one that embeds them, in the order in which they
    // are listed.
    EXPECT_THAT(director().service<Journal>().lines,
                ElementsAre("_inner in outer", "twin in outer", "outer in nothing", "go 4"));
}

TEST_F(Layouts, EachEmbeddedFilePlaysItsOwnTimelines) {
    const Panel* outer = scene().addChild(readLayout<Panel>("outer.lytb"));
    Panel& inner = *outer->inner;
    std::vector<std::string> completed;
    inner.playTimeline("slide");
    inner.timelines().setOnComplete([&] { completed.emplace_back(inner.timelines().completed()); });
    // Asking for an unknown timeline only warns; "slide" runs on, as it does through
    // stopAllActions().
    inner.playTimeline("missing");
    expectWarning("no timeline \"missing\" in \"inner.lytb\"");
    inner.stopAllActions();
    wait(0.5);
    // Half of the way is 30, and 10 + 30 = 40. The twin has a player of its own and stays at 10.
    EXPECT_FLOAT_EQ(inner.lamps[1]->position().x, 40);
    EXPECT_EQ(outer->findChild("twin")->childAt(0)->position().x, 10);

    inner.playTimeline("fade");
    // Starting "fade" ends "slide" and takes back its offset at once. "slide" did not reach its
    // end, so it is missing from the completed names below.
    EXPECT_EQ(inner.lamps[1]->position().x, 10);
    wait(2);
    EXPECT_EQ(inner.lamps[1]->opacity(), 0);
    inner.playTimeline("blink");
    // Rounds of 0.2 end at 0.2 and 0.4, which completes "blink" twice. At 0.55 the third is 0.15
    // in, past the keyframe at 0.1 that hides the panel.
    wait(0.55);
    EXPECT_FALSE(inner.isVisible());
    EXPECT_THAT(completed, ElementsAre("fade", "blink", "blink"));
}

TEST_F(Layouts, ATimelinePlayedAgainOrLoopingStartsFromItsFirstKeyframe) {
    Panel& inner = *scene().addChild(readLayout<Panel>("outer"))->inner;
    inner.playTimeline("fade");
    wait(1);
    ASSERT_EQ(inner.lamps[1]->opacity(), 0);
    inner.playTimeline("fade");
    wait(0.25);
    // Halfway through the 0.5 from 255 to 0 is 127.5, which rounds to 128. A replay that went on
    // from the last value would still show 0.
    EXPECT_EQ(inner.lamps[1]->opacity(), 128);

    inner.playTimeline("blink");
    wait(0.15);
    ASSERT_FALSE(inner.isVisible());
    // 0.25 in all is 0.05 into the second round, before the keyframe that hides the panel.
    wait(0.1);
    EXPECT_TRUE(inner.isVisible()) << "the second round is shown for its first tenth of a second again";
}

TEST_F(Layouts, ATimelineMovesEveryNodeOfItsIdsAndLeavesTheRestAsTheFileHasThem) {
    // Two nodes share the name "lamp", and two others merely begin with it, so a track has to
    // match whole names and move each node that bears one.
    write("lamps.lytb", R"({"children": [{"name": "lamp", "at": [10, 0]}, {"name": "lamppost", "at": [20, 0]},
        {"name": "lamp", "at": [30, 0]}, {"name": "lamp2", "at": [40, 0]}], "timelines": {
        "dim": {"tracks": {"lamp": {"opacity": [[0, 255], [1, 0]]}, "lamppost": {"at": [[0, [0, 50]], [1, [0, 50]]]}}},
        "lift": {"tracks": {"lamp": {"offset": [[0, [0, 0]], [1, [0, 8]]], "scale": [[0, 1], [1, 3]]}}}}})");
    Node& lamps = *scene().addChild(readLayout("lamps"));
    const auto look = [&](int index) {
        const Node& lamp = *lamps.childAt(index);
        return fmt::format("{},{} {} {}", lamp.position().x, lamp.position().y, lamp.opacity(), lamp.scale().x);
    };
    lamps.playTimeline("dim");
    wait(0.5);
    // "lift" has no opacity track and none for "lamppost", so what "dim" changed there must go
    // back to the file's values. Halfway through, the offset is 4 and the scale 2.
    lamps.playTimeline("lift");
    wait(0.5);
    EXPECT_EQ(look(0), "10,4 255 2");
    EXPECT_EQ(look(1), "20,0 255 1") << "another id that begins alike, put back where the file has it";
    EXPECT_EQ(look(2), "30,4 255 2");
    EXPECT_EQ(look(3), "40,0 255 1");
    // The same the other way round: the offset and scale of "lift" are gone, and "dim" starts
    // anew, 128 at its half.
    lamps.playTimeline("dim");
    wait(0.5);
    EXPECT_EQ(look(0), "10,0 128 1");
    EXPECT_EQ(look(1), "0,50 255 1");
    EXPECT_EQ(look(2), "30,0 128 1");
}

TEST_F(Layouts, TimelinesTimersAndActionsKeepOneClock) {
    Panel& inner = *scene().addChild(readLayout<Panel>("outer"))->inner;
    std::string ended;
    inner.playTimeline("slide", [&] { ended += 't'; });
    inner.after(1, [&] { ended += 'c'; });
    inner.run(act::sequence({act::delay(1), act::call([&] { ended += 'a'; })}));
    // A step is a sixtieth of a second, so nothing may end after 59, and the sixtieth must end the
    // timeline, the timer and the action together.
    step(59);
    EXPECT_EQ(ended, "");
    step();
    // The order of the three within that step is left open.
    std::ranges::sort(ended);
    EXPECT_EQ(ended, "act");
}

TEST_F(Layouts, ATimelineMayRemoveItsOwnNodeOrAnother) {
    Panel* outer = scene().addChild(readLayout<Panel>("outer"));
    // Keeps the panel alive after its timeline has removed it, so that its lamp can still be read
    // below.
    const Ref<Panel> inner = outer->inner;
    Node* twin = outer->findChild("twin");
    inner->playTimeline("leave", [] { ADD_FAILURE() << "a removed node's timeline went on"; });
    // "fade" ends after 0.5 and the twin is removed from within the callback of its own player,
    // which must bear that.
    twin->playTimeline("fade", [twin] { twin->removeFromParent(); });
    wait(1.5);
    EXPECT_FALSE(inner->isOnStage());
    // The call at 0.1 stops the timeline where it is: 10 + 60 * 0.1 = 16.
    EXPECT_FLOAT_EQ(inner->lamps[1]->position().x, 16);
    EXPECT_FALSE(outer->findChild("twin"));
}

TEST_F(Layouts, WhatIsMissingOrDamagedIsNamed) {
    writeBytes("cut.lytb", "\xa2\x65");
    // Arrays nested 200,000 deep would exhaust the stack of a reader that followed them without a
    // limit.
    writeBytes("deep.lytb", std::string(200000, '\x81'));
    write("list.lytb", "[1]");
    write("shape.lytb", R"({"children": [{"at": "here"}]})");
    write("stranger.lytb", R"({"class": "Loading"})");
    write("flip.lytb", R"({"children": [{"type": "sprite", "flipX": 3}]})");
    write("kind.lytb", R"({"children": [{"type": "spirte"}]})");
    write("frame.lytb", R"({"timelines": {"t": {"tracks": {"root": {"at": [[0, "here"]]}}}}})");
    write("short.lytb", R"({"timelines": {"t": {"tracks": {"root": {"opacity": [[0]]}}}}})");
    write("ease.lytb", R"({"timelines": {"t": {"tracks": {"root": {"opacity": [[0, 9, "sideways"]]}}}}})");
    // "OUTER" differs from an existing file only in its case and still counts as missing.
    for (const std::string name :
         {"absent", "OUTER", "cut", "deep", "list", "shape", "stranger", "flip", "kind", "frame", "short", "ease"}) {
        EXPECT_FALSE(readLayout(name)) << name;
        expectWarning(name + ".lytb");
    }
    // Read together with others that one file embeds, each is named all the same, and the rest are built.
    write("many.lytb", R"({"children": [{"type": "embed", "file": "inner"}, {"type": "embed", "file": "cut"},
        {"type": "embed", "file": "absent"}, {"type": "embed", "file": "deep"}, {"type": "embed", "file": "inner"},
        {"type": "sprite", "image": "absent.png"}]})");
    const Ref<Node> many = readLayout("many");
    ASSERT_TRUE(many);
    // The two good embeds and the sprite remain. An embed that fails leaves no node behind, while
    // a sprite without its picture is still built.
    EXPECT_EQ(many->children().size(), 3U);
    for (const char* name : {"cut.lytb", "absent.lytb", "deep.lytb", "absent.png"})
        expectWarning(name);

    write("loose.lytb",
          R"({"class": "Panel", "children": [{"member": "_lamp3"}, {"type": "button", "handler": "touchNo"},
        {"type": "embed", "file": "absent"}]})");
    // A member, a handler or an embed that cannot be resolved costs a warning but not the layout.
    EXPECT_TRUE(readLayout("loose"));
    for (const char* name : {"_lamp3", "touchNo", R"("absent.lytb" that "loose.lytb" embeds: the file is missing)"})
        expectWarning(name);
}

TEST_F(Layouts, ATimelineThatGivesAChannelTwiceTakesTheLater) {
    std::string earlier, later, file;
    Json::to_cbor(Json{{"opacity", {{0, 10}}}}, earlier);
    Json::to_cbor(Json{{"opacity", {{0, 20}}}}, later);
    // "@@" only marks a place: it is stored as a length byte and two letters, and those three
    // bytes are exchanged below for the doubled map.
    Json::to_cbor(Json{{"autoplay", "t"}, {"timelines", {{"t", {{"tracks", {{"root", "@@"}}}}}}}}, file);
    // One map of the root's channels with the same key twice, which no JSON can hold.
    file.replace(file.find("\x62@@"), 3, "\xa2" + earlier.substr(1) + later.substr(1));
    // The replacement opens a map of two entries. Each part drops its first byte, the head of its
    // own map of one, and so leaves just a key with its value.
    writeBytes("twice.lytb", file);
    const Ref<Node> twice = readLayout("twice");
    ASSERT_TRUE(twice);
    step();
    EXPECT_EQ(twice->opacity(), 20);
}

/// A file of `count` nodes of its own beside its root, each embedding `embedded`, or plain where that is empty.
std::string withNodes(int count, const std::string& embedded = "") {
    Json children = Json::array();
    for (int i = 0; i < count; ++i)
        children.push_back(embedded.empty() ? Json::object() : Json{{"type", "embed"}, {"file", embedded}});
    std::string bytes;
    Json::to_cbor(Json{{"children", children}}, bytes);
    return bytes;
}

// The files named here do exist outside the package, so a refusal cannot come from their being
// missing.
TEST_F(Layouts, WhatALayoutNamesIsReadOnlyFromTheGamesFiles) {
    // Another folder of the machine, as a player's own or the system's would be.
    writeFileAtomically(writable.path() / "secret.lytb", withNodes(1));
    writeFileAtomically(writable.path() / "secret.png", *files().read("inner.lytb"));
    const std::string absolute = (writable.path() / "secret").string();
    // Goes up out of the package's folder and down into its neighbour, which works where the two
    // temporary folders share a parent.
    const std::string climbing = "../" + writable.path().filename().string() + "/secret";
    const Json layout = {{"children",
                          {{{"type", "embed"}, {"file", absolute}},
                           {{"type", "embed"}, {"file", climbing}},
                           {{"type", "embed"}, {"file", "inner"}},
                           {{"type", "sprite"}, {"image", absolute + ".png"}}}}};
    std::string bytes;
    Json::to_cbor(layout, bytes);
    writeBytes("escape.lytb", bytes);
    const Ref<Node> escape = readLayout("escape");
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->children().size(), 2U);  // the embedded file of the package's own, and the sprite
    for (const std::string& name : {absolute + ".lytb", climbing + ".lytb", absolute + ".png"})
        expectWarning(fmt::format("\"{}\" lies outside the game's files", name));
    // Further warnings that mention these paths are tolerated, but not required.
    allowWarning("secret");
}

TEST_F(Layouts, ALayoutLargerThanAnyOfTheGamesIsRefusedByName) {
    // A few hundred bytes that embed one another 40 times over come to 64,000 nodes, and so does one file of 60 KB.
    writeBytes("nest.lytb", withNodes(40, "nest2"));
    writeBytes("nest2.lytb", withNodes(40, "nest3"));
    writeBytes("nest3.lytb", withNodes(40));
    writeBytes("flat.lytb", withNodes(64'000));
    // As many timelines as channels, each its own, which used to take memory in the square of their number.
    Json timelines;
    // The loop includes the limit, which makes one timeline more than allowed.
    for (std::size_t i = 0; i <= TimelineSet::kMaxTimelines; ++i)
        timelines[fmt::format("t{}", i)] = {{"tracks", {{fmt::format("n{}", i), {{"opacity", {{0, 255}}}}}}}};
    std::string bytes;
    Json::to_cbor(Json{{"timelines", timelines}}, bytes);
    writeBytes("timed.lytb", bytes);
    // A package of a few kilobytes whose layout unpacks to over a megabyte.
    bytes.clear();
    // The text alone is as long as the limit, so the bytes around it take the file past it.
    Json::to_cbor(Json{{"name", std::string(kMaxLayoutBytes, 'x')}}, bytes);
    const std::string zip = zipOf({{"Big/big.lytb", bytes}});
    // Repeated letters pack so well that the package's size says nothing of what comes out of it.
    ASSERT_LT(zip.size(), 10'000U);
    ASSERT_EQ(installPackage("big.zip", zip, {packaged.path(), "Big"}), InstallResult::Installed);
    for (const auto& [name, why] : std::vector<std::pair<std::string, std::string>>{
             {"nest", "has more than 50000 nodes with the files it embeds"},
             {"flat", "has more than 50000 nodes"},
             {"timed", "has more than 1000 timelines"},
             {"Big/big", "is larger than 1048576 bytes"}}) {
        EXPECT_FALSE(readLayout(name)) << name;
        expectWarning(fmt::format("{}.lytb\": it {}", name, why));
    }

    // The largest of the game's have about a thousand nodes, and fifteen timelines.
    writeBytes("nest3.lytb", withNodes(24));
    // "nest3.lytb" was already read with 40 nodes; the purge makes the rewritten file count. It
    // now comes to 40 * 40 * 24 = 38,400 innermost nodes, which with those above them stays under
    // 50,000.
    purgeLayouts();
    const Ref<Node> nest = readLayout("nest");
    ASSERT_TRUE(nest);
    EXPECT_EQ(nest->children().size(), 40U);
    EXPECT_EQ(nest->children()[0]->children()[0]->children().size(), 24U);
}

/// A file whose root and its other nodes, `count` in all, each embed `embedded`.
Json embedsOnly(int count, const std::string& embedded) {
    const Json embed = {{"type", "embed"}, {"file", embedded}};
    Json file = embed;
    file["children"] = Json::array();
    // Starts at 1 because the root is itself an embed: a `count` of 3 gives the root and two
    // children.
    for (int i = 1; i < count; ++i)
        file["children"].push_back(embed);
    return file;
}

TEST_F(Layouts, EmbedsThatGoRoundGoTooDeepOrBuildTooMuchRefuseTheLayoutAskedFor) {
    useBakedResources();
    // Each of `files` files embeds the next: the last is written by the case itself, when it is written at all.
    const auto chain = [&](const std::string& name, int files, auto embedding) {
        // For "deep" and 13 this writes deep0 to deep11, each naming the next, and leaves deep12
        // to the caller.
        for (int i = 0; i + 1 < files; ++i) {
            std::string bytes;
            Json::to_cbor(embedding(fmt::format("{}{}", name, i + 1)), bytes);
            writeBytes(fmt::format("{}{}.lytb", name, i), bytes);
        }
    };
    // The cycle lies below the file asked for, so the message names "ring.lytb" alone while the
    // refusal falls on "round0.lytb".
    write("round0.lytb", R"({"children": [{"type": "embed", "file": "ring"}]})");
    write("ring.lytb", R"({"children": [{"name": "inside"}, {"type": "embed", "file": "ring"}]})");
    // Thirteen files in a row, none twice.
    const auto one = [](const std::string& next) { return Json{{"children", {{{"type", "embed"}, {"file", next}}}}}; };
    chain("deep", 13, one);
    write("deep12.lytb", "{}");
    // Ten files, each of nothing but three embeds of the next, and an eleventh that is missing: nearly 90,000 embeds,
    // and not one node of their own.
    chain("fan", 11, [](const std::string& next) { return embedsOnly(3, next); });
    // A label of 60 KB, embedded twice by each of seven files above it: 128 of them, 7.5 MB of text.
    chain("twice", 8, [](const std::string& next) {
        // Two embeds a file double the labels at each of seven levels, 2^7 = 128. Each file is
        // small by itself, so the bytes must be summed for every use and not once a file.
        return Json{{"children", {embedsOnly(1, next), embedsOnly(1, next)}}};
    });
    std::string label;
    Json::to_cbor(Json{{"type", "label"}, {"text", std::string(60'000, 'x')}}, label);
    writeBytes("twice7.lytb", label);
    // Unlike a missing embed, which is skipped with a warning, these refuse the whole layout, and
    // the message begins with the one asked for.
    for (const auto& [name, why] : std::vector<std::pair<std::string, std::string>>{
             {"round0", "its embeds go round in a cycle: ring.lytb > ring.lytb"},
             {"deep0", "its embeds go deeper than 12 files, to \"deep12.lytb\""},
             {"fan0", "it has more than 50000 nodes with the files it embeds"},
             {"twice0", "it comes to more than 4194304 bytes with the files it embeds"}}) {
        EXPECT_FALSE(readLayout(name)) << name;
        expectWarning(fmt::format("cannot read the layout \"{}.lytb\": {}", name, why));
    }

    // Twelve files in a row are read, and 32 of the labels.
    const Ref<Node> deep = readLayout("deep1");
    ASSERT_TRUE(deep);
    // From "twice2" five doublings remain: 32 labels of 60,000 letters come to 1.92 MB, below the
    // limit of 4,194,304 bytes.
    const Ref<Node> twice = readLayout("twice2");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->children().size(), 2U);
}

}  // namespace
}  // namespace vorpa
