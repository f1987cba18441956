#pragma once

#include <array>

#include "Classes/Store/VipBadges.h"
#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class Label;

/// The player's VIP standing: the level, the points, this level's benefits beside the next one's, and a bar that
/// fills up to the player's share of the next level's points.
class VipClub : public BasePopup {
public:
    static constexpr float kBarWidth = 185;
    static constexpr float kBarHeight = 12;

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;

private:
    static constexpr std::size_t kBenefitCount = 6;
    using BenefitLabels = std::array<Ref<Label>, kBenefitCount>;

    bool bindBenefit(std::string_view name, Node* node);
    void showBenefits(const ServerValue& level, BenefitLabels& labels) const;
    void fillBar(float share);
    void touchBenefits();

    VipBadges _currentBigBadges;
    VipBadges _currentBadges;
    VipBadges _nextBadges;
    BenefitLabels _currentBenefits;
    BenefitLabels _nextBenefits;
    Ref<Label> _currentVipPoint;
    Ref<Label> _needNextVipPoint;
    Ref<Node> _vipExpBar;
    float _shownShare = 0;
};

/// The chart of what every VIP level gives, with an explanation behind each benefit's info button.
class VipBenefits : public BasePopup {
public:
    void onNodeLoaded() override;
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    bool onTouchBegan(const Touch& touch) override;

private:
    static constexpr int kNoneOpen = 100;

    void touchInfo(Node* sender);
    Node* infoOfTag(int tag) const;

    Ref<Node> _vipScrollView;
    Ref<Node> _chipInfoImg;
    Ref<Node> _vipPointInfoImg;
    Ref<Node> _vorpaBonusInfoImg;
    Ref<Node> _pushInfoImg;
    Ref<Node> _quickBonusInfoImg;
    Ref<Node> _supportInfoImg;
    Node* _currentInfoImg = nullptr;
    int _openInfoTag = kNoneOpen;
};

}  // namespace vorpa
