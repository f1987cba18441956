/*
 * Keeps cells only for the rows that the view touches. Each scroll works out the range of places
 * from the top, retires the cells outside it to a spare list and asks the source for the missing
 * ones, which may reuse the spares. Places index the cells and positions, while the source sees
 * row indices that depend on the fill order.
 */
#include "Engine/Nodes/TableView.h"

#include <algorithm>
#include <cmath>

namespace vorpa {

TableView::TableView(TableViewDataSource* source, Size viewSize, FillOrder order) : _source(source), _order(order) {
    setDirection(Direction::Vertical);
    Node::setContentSize(viewSize);
}

void TableView::reloadData() {
    // The empty range retires every cell.
    retireCellsOutside(0, -1);
    // This is read before the content is resized, as that changes minOffset. With 200 scrolled in
    // a view of 300, content growing from 1000 to 1200 moves the offset from -500 to -700.
    const float scrolled = offset().y - minOffset().y;
    _rowHeight = _source ? _source->cellSizeForTable(*this).height : 0;
    // A missing source has left the height at 0, so it is not called here.
    _rowCount = _rowHeight > 0 ? std::max(0, _source->numberOfCellsInTableView(*this)) : 0;
    content()->setContentSize({contentSize().width, std::max(contentSize().height, _rowCount * _rowHeight)});
    setOffset(withinEnds({0, minOffset().y + scrolled}));
    // An unchanged offset triggers no call by itself, yet all cells were just retired.
    onScrolled();
}

Ref<Node> TableView::dequeueCell() {
    if (_spareCells.empty()) return {};
    Ref<Node> cell = std::move(_spareCells.back());
    _spareCells.pop_back();
    return cell;
}

Node* TableView::cellAt(int index) const {
    const auto found = _cells.find(indexOfPlace(index));
    return found == _cells.end() ? nullptr : found->second.get();
}

void TableView::onEnter() {
    ScrollView::onEnter();
    reloadData();
}

void TableView::onScrolled() {
    if (_rowCount == 0) return;
    const float scrolled = offset().y - minOffset().y;
    // Rows 40 high in a view of 100, scrolled by 50, give places 1 to 3. The limits hold the range
    // within the rows while the content is pulled past an end.
    const int first = std::max(0, static_cast<int>(std::floor(scrolled / _rowHeight)));
    const int last =
        std::min(_rowCount, static_cast<int>(std::ceil((scrolled + contentSize().height) / _rowHeight))) - 1;
    // Retiring comes first so that the source can dequeue these cells for the new rows.
    retireCellsOutside(first, last);
    for (int place = first; place <= last; ++place) {
        if (!_cells.contains(place)) showCell(place);
    }
}

// It is its own inverse.
int TableView::indexOfPlace(int placeFromTop) const {
    return _order == FillOrder::TopDown ? placeFromTop : _rowCount - 1 - placeFromTop;
}

void TableView::retireCellsOutside(int firstPlace, int lastPlace) {
    std::erase_if(_cells, [&](const auto& entry) {
        const auto& [place, cell] = entry;
        if (place >= firstPlace && place <= lastPlace) return false;
        cell->removeFromParent();
        _spareCells.push_back(cell);
        return true;
    });
}

void TableView::showCell(int placeFromTop) {
    const Ref<Node> cell = _source->tableCellAtIndex(*this, indexOfPlace(placeFromTop));
    // A place without a cell stays empty and is asked for again at the next scroll.
    if (!cell) return;
    cell->setAnchor(kAnchorCorner);
    cell->setPosition({0, content()->contentSize().height - (placeFromTop + 1) * _rowHeight});
    _cells[placeFromTop] = cell;
    content()->addChild(cell);
}

}  // namespace vorpa
