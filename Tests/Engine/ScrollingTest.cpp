/*
 * Drags, flings and animates a scroll view and a table, then checks where their content rests. A
 * simulated finger moves over ten steps, and whether time passes before it lifts decides between a
 * stop and a glide. The fixture is also the table's data source and counts the cells it makes,
 * which tells reuse from creation.
 */
#include "Engine/Nodes/TableView.h"
#include "Tests/Support/EngineTest.h"

namespace vorpa {

namespace {

class Scrolling : public EngineTest, public TableViewDataSource {
protected:
    static constexpr Vec2 kStart{50, 50};

    static ScrollView* addRow() {
        ScrollView* view = scene().addChild(create<ScrollView>());
        // Content 1000 wide in a view of 200 lets x run from 0 to -800; the heights match, so y
        // cannot move.
        view->setContentSize({200, 100});
        view->content()->setContentSize({1000, 100});
        return view;
    }

    /// Drags for ten steps, and leaves the finger down.
    static void drag(Vec2 way) {
        director().touchBegan(kStart);
        for (int i = 1; i <= 10; ++i) {
            director().touchMoved(kStart + way * (i / 10.f));
            step();
        }
    }

    // Ends at the starting point, wherever the drag stopped, so the release point must not move
    // the content.
    static void lift() { director().touchEnded(kStart); }

    Size cellSizeForTable(TableView&) override { return {200, 40}; }
    int numberOfCellsInTableView(TableView&) override { return rows; }
    Ref<Node> tableCellAtIndex(TableView& table, int index) override {
        Ref<Node> cell = table.dequeueCell();
        if (!cell) {
            cell = create<Node>();
            ++cellsMade;
        }
        // Set every time, as a reused cell still carries the index of its old row.
        cell->setTag(index);
        return cell;
    }

    int rows = 50;
    int cellsMade = 0;
};

TEST_F(Scrolling, FollowsTheFingerAndGlidesOnlyAfterAFling) {
    ScrollView* view = addRow();
    drag({-100, 30});
    // Resting before the lift takes away the finger's speed, so no glide follows.
    wait(0.3);
    lift();
    wait(1);
    EXPECT_NEAR(view->offset().x, -100, 0.1);
    EXPECT_EQ(view->offset().y, 0);

    drag({-100, 0});
    lift();
    wait(3);
    EXPECT_LT(view->offset().x, -300);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(Scrolling, ComesToRestExactlyAtItsEnds) {
    ScrollView* view = addRow();
    for (const bool bounce : {true, false}) {
        view->setBounce(bounce);
        view->setOffset({});
        drag({100, 0});
        // Past an end, a bouncing view follows 0.4 of the finger's way.
        EXPECT_NEAR(view->offset().x, bounce ? 40 : 0, 0.1);
        lift();
        wait(1);
        EXPECT_EQ(view->offset().x, 0);

        drag({-600, 0});
        lift();
        wait(2);
        EXPECT_EQ(view->offset().x, -800);
    }
}

TEST_F(Scrolling, AnAnimatedOffsetArrivesUnlessATouchStopsIt) {
    ScrollView* view = addRow();
    float reported = 0;
    view->setScrollHandler([&] { reported = view->offset().x; });
    view->setTouchEnabled(false);
    view->setOffset({-420, 0}, 0.1);
    // The ten steps outlast the animation of 0.1 seconds, which the disabled touch must not stop.
    drag({-50, 0});
    lift();
    EXPECT_EQ(reported, -420);

    view->setTouchEnabled(true);
    view->setOffset({}, 1);
    wait(0.5);
    director().touchBegan(kStart);
    lift();
    wait(1);
    EXPECT_THAT(reported, testing::AllOf(testing::Gt(-400), testing::Lt(-20)));
}

TEST_F(Scrolling, ATableReusesItsCellsInEitherOrder) {
    for (const auto& [order, top, bottom] :
         {std::tuple{TableView::FillOrder::TopDown, 0, 49}, {TableView::FillOrder::BottomUp, 49, 0}}) {
        cellsMade = 0;
        TableView* table = scene().addChild(create<TableView>(this, Size{200, 100}, order));
        ASSERT_TRUE(table->cellAt(top));
        EXPECT_EQ(table->cellAt(top)->toWorld({}), Vec2(0, 60));
        EXPECT_FALSE(table->cellAt(bottom));

        table->setOffset({}, 1);
        wait(1.1);
        ASSERT_TRUE(table->cellAt(bottom));
        EXPECT_EQ(table->cellAt(bottom)->tag(), bottom);
        EXPECT_EQ(table->cellAt(bottom)->toWorld({}), Vec2(0, 0));
        // At most four rows of 40 show in a height of 100, as in 10 + 40 + 40 + 10.
        EXPECT_EQ(cellsMade, 4);
    }
}

TEST_F(Scrolling, AReloadKeepsThePlaceWhileTheRowsReachIt) {
    TableView* table = scene().addChild(create<TableView>(this, Size{200, 100}));
    // Scrolls ten rows down. A reload keeps this distance from the top, not the offset, which goes
    // from -1500 to -700 with 30 rows; a single row falls back to the top.
    table->setOffset(table->minOffset() + Vec2{0, 400});
    for (const auto& [count, topRow] : {std::pair{30, 10}, {1, 0}}) {
        rows = count;
        table->reloadData();
        ASSERT_TRUE(table->cellAt(topRow));
        EXPECT_EQ(table->cellAt(topRow)->toWorld({}), Vec2(0, 60));
    }
    rows = 0;
    table->reloadData();
    EXPECT_TRUE(table->content()->children().empty());
}

}  // namespace

}  // namespace vorpa
