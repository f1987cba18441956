/*
 * Keeps two records of each held cell in step: the symbol in _held and the icon in its reel's
 * holders. hold fills both, settle copies the symbols to the reels' own icons, and release clears
 * both.
 */
#include "Classes/Games/HoldingReels.h"

namespace vorpa {
namespace {

/// Above the reels' icons, which rest at 1.
constexpr int kHolderZOrder = 2;

}  // namespace

void HoldingReels::build(Node& window, const IconMaker& makeIcon) {
    // The base goes first, since the lines below need its rows, columns and reels.
    Reels::build(window, makeIcon);
    _makeIcon = makeIcon;
    _held = rules::HeldCells(rows(), columns());
    for (int column = 0; column < columns(); ++column) {
        reel(column).holders.resize(rows());
    }
}

BaseIcon& HoldingReels::hold(rules::Cell cell, rules::Symbol symbol) {
    Ref<BaseIcon>& holder = reel(cell.column).holders.at(cell.row);
    // The window has the old icon as a child too, so dropping the reference alone would leave it
    // on show.
    if (holder) holder->removeFromParent();
    holder = _makeIcon(symbol);
    holder->setAnchor({0.5, 0.5});
    // The anchor is the icon's middle, so half its size is added: a 100 by 80 icon goes 50 right
    // and 40 up from the cell's home.
    holder->setPosition(homeOf(cell) + holder->contentSize().center());
    _window->addChild(holder, kHolderZOrder);
    _held.hold(cell, symbol);
    return *holder;
}

BaseIcon* HoldingReels::holderAt(rules::Cell cell) const {
    return reel(cell.column).holders.at(cell.row).get();
}

void HoldingReels::settle() {
    for (int column = 0; column < columns(); ++column) {
        for (int row = 0; row < rows(); ++row) {
            BaseIcon* holder = holderAt({row, column});
            if (!holder) continue;
            at({row, column}).changeIcon(_held.symbolAt({row, column}));
            // Only hidden: the cell still counts as held until release.
            holder->setVisible(false);
        }
    }
}

void HoldingReels::release() {
    for (int column = 0; column < columns(); ++column) {
        for (Ref<BaseIcon>& holder : reel(column).holders) {
            if (holder) holder->removeFromParent();
            holder = nullptr;
        }
    }
    _held.release();
}

}  // namespace vorpa
