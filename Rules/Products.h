#pragma once

#include <array>
#include <string_view>

#include "Rules/Chips.h"

namespace vorpa::rules {

enum class ProductKind { Package, FirstPurchase, Deal, ChipPlan, JackpotRespin, DailyBonusRespin };

/// Something that the store sells and the server credits.
struct ProductEntry {
    std::string_view name;  ///< What the game asks the store for.
    std::string_view id;    ///< The store's id, which a receipt names.
    ProductKind kind;
    int priceCents;
    std::string_view title;
    Chips chips = 0;                      ///< What it gives; for a plan, what it pays each day.
    int bonusPercent = 0;                 ///< A package's value over the smallest one; a deal's chips given on top.
    int days = 0;                         ///< How many daily payments a plan makes.
    std::string_view otherItemCode = {};  ///< Two ids are not spelt like the server's item codes.

    constexpr std::string_view itemCode() const { return otherItemCode.empty() ? id : otherItemCode; }
    constexpr float price() const { return static_cast<float>(priceCents) / 100; }
};

inline constexpr int kPlanDays = 30;

/// The "status" of the server's refusal of a "purchase" that can never be paid, however often it is tried: its receipt
/// is forged, used, or for another product or player. The game goes on, and hands that receipt in no more. After any
/// other refusal the receipt is unused, to be tried again.
inline constexpr int kUnpayablePurchase = 4;

// clang-format off
inline constexpr auto kProducts = std::to_array<ProductEntry>({
    {"Mini_Package", "1.99_usd_package", ProductKind::Package, 199, "Mini Package", 20'000, 0},
    {"Advanced_Package", "4.99_usd_packagee", ProductKind::Package, 499, "Advanced Package", 60'000, 20, 0,
     "4.99_usd_package"},
    {"Deluxe_Package", "9.99_usd_package", ProductKind::Package, 999, "Deluxe Package", 140'000, 40},
    {"Premium_Package", "19.99_usd_package", ProductKind::Package, 1999, "Premium Package", 320'000, 60},
    {"Pro_Package", "49.99_usd_package", ProductKind::Package, 4999, "Pro Package", 900'000, 80},
    {"High_Roller_Package", "99.99_usd_package", ProductKind::Package, 9999, "High Roller Package", 2'000'000, 100},
    {"First_Purchase_Package", "2.99_usd_first_purchase", ProductKind::FirstPurchase, 299, "First Purchase Package",
     150'000},
    {"Amazing_Advanced_Package", "4.99_amazing_deal_just_for_you", ProductKind::Deal, 499, "Amazing Advanced Deal",
     60'000, 100, 0, "4.99_usd_amazing_deal_just_for_you"},
    {"Amazing_Deluxe_Package", "9.99_usd_amazing_deal_just_for_you", ProductKind::Deal, 999, "Amazing Deluxe Deal",
     140'000, 100},
    {"Amazing_Premium_Package", "19.99_usd_amazing_deal_just_for_you", ProductKind::Deal, 1999,
     "Amazing Premium Deal", 320'000, 100},
    {"Amazing_Pro_Package", "49.99_usd_amazing_deal_just_for_you", ProductKind::Deal, 4999, "Amazing Pro Deal",
     900'000, 100},
    {"Amazing_High_Roller_Package", "99.99_usd_amazing_deal_just_for_you", ProductKind::Deal, 9999,
     "Amazing High Roller Deal", 2'000'000, 100},
    {"Deluxe_Chip_Plan", "5.99_usd_chip_plan", ProductKind::ChipPlan, 599, "Deluxe Chip Plan", 40'000, 0, kPlanDays},
    {"Deluxe_Chip_Plan_Special", "3.99_usd_chip_plan", ProductKind::ChipPlan, 399, "Deluxe Chip Plan (on sale)",
     40'000, 0, kPlanDays},
    {"Pro_Chip_Plan", "34.99_usd_chip_plan", ProductKind::ChipPlan, 3499, "Pro Chip Plan", 300'000, 0, kPlanDays},
    {"Pro_Chip_Plan_Special", "24.99_usd_chip_plan", ProductKind::ChipPlan, 2499, "Pro Chip Plan (on sale)",
     300'000, 0, kPlanDays},
    {"Vorpa_Jackpot_Wheel_Respin", "1.99_usd_jackpot_respin", ProductKind::JackpotRespin, 199, "Jackpot Wheel Spin"},
    {"Vorpa_Bonus_Wheel_Respin", "0.99_usd_bonus_respin", ProductKind::DailyBonusRespin, 99, "Bonus Wheel Spin"},
});
// clang-format on

/// The product with this `name` or this `id`, as in `findProduct(&ProductEntry::id, id)`; null if there is none.
constexpr const ProductEntry* findProduct(std::string_view ProductEntry::*field, std::string_view value) {
    for (const ProductEntry& product : kProducts) {
        if (product.*field == value) return &product;
    }
    return nullptr;
}

constexpr const ProductEntry& productNamed(std::string_view name) {
    return *findProduct(&ProductEntry::name, name);
}

/// The store's six packages, from the smallest; the store's buttons are in this order.
inline constexpr std::array<std::string_view, 6> kPackages{
    "Mini_Package", "Advanced_Package", "Deluxe_Package", "Premium_Package", "Pro_Package", "High_Roller_Package"};

/// The two chip plans: the plain product, the one sold during a sale, and how the plan's state names it.
struct ChipPlan {
    std::string_view product;
    std::string_view saleProduct;
    std::string_view key;  ///< "5.99", as in "5.99_chip"
    std::string_view id;   ///< "5_99", what a collection names
};

inline constexpr std::array<ChipPlan, 2> kChipPlans{{
    {"Deluxe_Chip_Plan", "Deluxe_Chip_Plan_Special", "5.99", "5_99"},
    {"Pro_Chip_Plan", "Pro_Chip_Plan_Special", "34.99", "34_99"},
}};

/// What a timed offer lasts when nobody says otherwise, and the first purchase in particular.
inline constexpr int kOfferSeconds = 1800;

/// The quick bonus: a fixed part, a part for each level, and the VIP level's percent on top of both.
inline constexpr int kQuickBonusRegular = 1000;
inline constexpr int kQuickBonusPerLevel = 100;

struct QuickBonus {
    int regular;
    int level;
    int vip;
    int total;
};

/// In single precision, as the game has always shown it, so the parts may miss the total by a chip.
constexpr QuickBonus quickBonusOf(int levelBonus, int vipPercent) {
    const float rate = static_cast<float>(vipPercent) / 100;
    const int base = kQuickBonusRegular + levelBonus;
    return {kQuickBonusRegular, levelBonus, static_cast<int>(static_cast<float>(base) * rate),
            static_cast<int>(static_cast<float>(base) + static_cast<float>(base) * rate)};
}

}  // namespace vorpa::rules
