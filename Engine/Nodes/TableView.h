#pragma once

#include <map>

#include "Engine/Nodes/ScrollView.h"

namespace vorpa {

class TableView;

/// What a table asks for its rows.
class TableViewDataSource {
public:
    /// The same for every row.
    virtual Size cellSizeForTable(TableView& table) = 0;
    virtual int numberOfCellsInTableView(TableView& table) = 0;
    /// Fills in `table.dequeueCell()`, or a new node if that is null. The table places it by its lower left corner.
    virtual Ref<Node> tableCellAtIndex(TableView& table, int index) = 0;

protected:
    ~TableViewDataSource() = default;
};

/// A vertical list that has cells only for the rows in view, and uses them again as it scrolls. It opens at its top.
class TableView : public ScrollView {
public:
    /// Whether row 0 is the highest or the lowest.
    enum class FillOrder { TopDown, BottomUp };

    /// The source outlives the table's stay on the stage; usually it is an ancestor.
    TableView(TableViewDataSource* source, Size viewSize, FillOrder order = FillOrder::TopDown);

    /// Asks for the rows anew, as entering the stage does, and keeps the distance scrolled from the top.
    void reloadData();
    /// A cell that has gone out of view, or null.
    Ref<Node> dequeueCell();
    /// Null for a row that is out of view.
    Node* cellAt(int index) const;
    int rowCount() const { return _rowCount; }

    void onEnter() override;

protected:
    void onScrolled() override;

private:
    int indexOfPlace(int placeFromTop) const;
    void retireCellsOutside(int firstPlace, int lastPlace);
    void showCell(int placeFromTop);

    TableViewDataSource* _source = nullptr;
    FillOrder _order = FillOrder::TopDown;
    int _rowCount = 0;
    float _rowHeight = 0;
    std::map<int, Ref<Node>> _cells;  ///< by place from the top
    std::vector<Ref<Node>> _spareCells;
};

}  // namespace vorpa
