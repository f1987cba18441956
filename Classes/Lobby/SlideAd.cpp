/*
 * Builds a carousel of advertisement pages from server flags and turns it by timer or by finger.
 * Loading the layout chooses the pages first and sets up the dots afterwards, since the dots and
 * the turning both depend on the page count. A turn fades the current page out and its neighbour
 * in. A tap opens the subject of the page that was most visible when the finger went down.
 */
#include "Classes/Lobby/SlideAd.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/Navigation.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/RemotePicture.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

using Page = SlideAd::Page;

constexpr Seconds kPageTime = 5;
constexpr Seconds kFadeTime = 0.5;

struct Advertisement {
    Page page;
    std::string_view flag;     ///< must read 1; empty for a page that fills up the carousel
    std::string_view linkKey;  ///< holds the address of its picture, unless it has a frame
    std::string_view frame;
};

// The order is the precedence for the five places. With no flag set, the last three pages make up
// the carousel; with "new_slot", "sale" and "notice" set, chip plans and the daily stamp take the
// remaining two and the special bonuses drop out.
constexpr Advertisement kAdvertisements[]{
    {Page::NewMachine, "new_slot", "new_slot_url", ""}, {Page::Sale, "sale", "sale_url", ""},
    {Page::Notice, "notice", "notice_url", ""},         {Page::LikeUs, "like_us", "", "slide_likeus.png"},
    {Page::RateUs, "review", "", "slide_rateus.png"},   {Page::ChipPlans, "", "", "slide_chipplan.png"},
    {Page::DailyStamp, "", "", "slide_dailystamp.png"}, {Page::SpecialBonuses, "", "", "slide_special.png"},
};

void openDimmed(std::string_view layout) {
    openPopup(layout, {.showDim = true});
}

void openSubjectOf(Page page) {
    switch (page) {
        case Page::NewMachine:
            // `SlotScrollLayer::arrangeTiles` stores this tag from a tile in the New state. A
            // carousel that enters the stage afterwards scrolls to the current kind.
            GameInfo::getInstance().currentSlotKind = static_cast<SlotKind>(GameInfo::geti("new_slot_tag"));
            return openMachineRoom();
        case Page::Sale:
            return openDimmed(layouts::kShop);
        case Page::Notice:
            return openDimmed("res/Popup/notice.lytb");
        case Page::LikeUs:
        case Page::RateUs:
            return openDimmed(layouts::kRateUs);
        case Page::ChipPlans:
            return openDimmed(layouts::chipPlans());
        case Page::SpecialBonuses:
            return openDimmed(layouts::kSpecialBonus);
        case Page::DailyStamp:
            openPopup(layouts::kDailyStamp, {}, [](BasePopup& card) { card.skipOpenAnimation = false; });
            return;
    }
}

}  // namespace

bool SlideAd::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_adPage", _adPages, 0)("_adPageNotice", _adPageNotices)(
        "_adPageNoticeIcon", _adPageNoticeIcon)("_adFrame", _adFrame);
}

void SlideAd::onNodeLoaded() {
    listenToTouches();
    choosePages();
    adPageSetting();
}

void SlideAd::choosePages() {
    for (const Advertisement& ad : kAdvertisements) {
        if (pageCount() == kMaxPages || (!ad.flag.empty() && GameInfo::geti(ad.flag) != 1)) continue;
        // The count before the push is the index of the next free page. The kind is recorded even
        // if the layout has no sprite there, so `_pageKinds` alone decides the page count.
        Sprite* sprite = _adPages[_pageKinds.size()];
        _pageKinds.push_back(ad.page);
        if (!sprite) continue;
        if (ad.frame.empty()) {
            RemotePicture::show(*sprite, GameInfo::get(ad.linkKey));
        } else {
            sprite->setImage(ad.frame);
        }
    }
}

void SlideAd::adPageSetting() {
    // The other pages start out transparent, so that their first fade-in has something to fade
    // from.
    for (Sprite* page : _adPages) {
        if (page && page != _adPages.front()) page->setOpacity(0);
    }
    setAdPagevisible();

    // Groups are stored by page count less one: three pages light `_adPageNotices[2]`.
    if (Node* dots = _adPageNotices[pageCount() - 1]) {
        dots->setVisible(true);
        // A position is relative to the parent, so inside the group the marker can take over a
        // dot's position unchanged.
        if (_adPageNoticeIcon) _adPageNoticeIcon->moveToParent(*dots, 1);
    }
    setAdPageNotice();
    every("autoMoveRight", kPageTime, [this] { autoMoveRight(); });
}

void SlideAd::turnBy(int pages) {
    fadeCurrentPage(act::fadeOut(kFadeTime));
    // Adding the page count keeps the dividend from going negative: with four pages, one back from
    // page 0 is (0 - 1 + 4) % 4 = 3.
    _currentPage = (_currentPage + pages + pageCount()) % pageCount();
    fadeCurrentPage(act::fadeIn(kFadeTime));
    setAdPageNotice();
}

void SlideAd::fadeCurrentPage(const Action& fade) {
    Sprite* page = _adPages[_currentPage];
    if (!page) return;
    page->setVisible(true);
    // A quick second turn can meet a page that is still fading. Its old fade must not work against
    // the new one.
    page->stopAllActions();
    page->run(act::sequence({fade, act::call([this] { setAdPagevisible(); })}));
}

void SlideAd::setAdPagevisible() {
    for (Sprite* page : _adPages) {
        if (page) page->setVisible(page == _adPages[_currentPage]);
    }
}

void SlideAd::setAdPageNotice() {
    const Node* dots = _adPageNotices[pageCount() - 1];
    const Node* dot = dots ? dots->childWithTag(_currentPage) : nullptr;
    if (dot && _adPageNoticeIcon) _adPageNoticeIcon->setPosition(dot->position());
}

/// While one page fades into the next, the player sees the more opaque of the two.
int SlideAd::mostShownPage() const {
    int shown = _currentPage;
    for (int page = 0; page < pageCount(); ++page) {
        const Sprite* sprite = _adPages[page];
        const Sprite* best = _adPages[shown];
        // Early in a turn the old page is still the more opaque and wins, although `_currentPage`
        // already names the new one. On a tie the current page stays.
        if (sprite && sprite->isVisible() && (!best || sprite->opacity() > best->opacity())) shown = page;
    }
    return shown;
}

bool SlideAd::onTouchBegan(const Touch& touch) {
    if (!_adFrame || !_adFrame->containsWorldPoint(touch.location)) return false;
    _touchedPage = mostShownPage();
    return true;
}

void SlideAd::onTouchEnded(const Touch& touch) {
    // A drag to the right brings back the previous page; any other drag, even a purely vertical
    // one, moves on to the next.
    if (isTap(touch)) {
        openSubjectOf(_pageKinds[_touchedPage]);
    } else if (touch.location.x > touch.start.x) {
        dragRight();
    } else {
        dragLeft();
    }
}

}  // namespace vorpa
