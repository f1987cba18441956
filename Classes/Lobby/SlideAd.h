#pragma once

#include <array>
#include <vector>

#include "Engine/Scene/Layer.h"

namespace vorpa {

class Sprite;

/// The lobby's advertisements: three to five pages that take turns in one frame, and open what they praise.
class SlideAd : public Layer {
public:
    enum class Page { NewMachine, Sale, Notice, LikeUs, RateUs, ChipPlans, DailyStamp, SpecialBonuses };

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    static constexpr int kMaxPages = 5;

    int pageCount() const { return static_cast<int>(_pageKinds.size()); }
    int mostShownPage() const;
    void choosePages();
    void adPageSetting();
    void autoMoveRight() { turnBy(1); }
    void dragLeft() { turnBy(1); }
    void dragRight() { turnBy(-1); }
    void turnBy(int pages);
    void fadeCurrentPage(const Action& fade);
    void setAdPagevisible();
    void setAdPageNotice();

    std::array<Ref<Sprite>, kMaxPages> _adPages;
    std::array<Ref<Node>, kMaxPages> _adPageNotices;  ///< the groups of one to five dots
    Ref<Node> _adPageNoticeIcon;
    Ref<Node> _adFrame;
    std::vector<Page> _pageKinds;
    int _currentPage = 0;
    /// The page that the finger went down on; a turn while it is down does not change what it opens.
    int _touchedPage = 0;
};

}  // namespace vorpa
